// script_operators.cpp: operators on values.
#include "platform/script/script_operators.h"

#include "platform/com/dispatch.h"
#include "platform/script/script_convert.h"
#include "platform/script/script_error.h"

#include <cmath>

namespace platform::script {

namespace {

// 0 whole (Integer-sized), 1 whole (Long-sized), 2 real.
int Rank(const Value& v) {
    switch (v.type()) {
    case VType::Empty:
    case VType::Byte:
    case VType::Integer:
    case VType::Boolean:
        return 0;
    case VType::Long:
        return 1;
    // Texts, dates, Single, Double and Currency land here, and one such operand is enough to send
    // Arith to floating point.
    default:
        return 2;
    }
}

bool BothBytes(const Value& a, const Value& b) {
    return a.type() == VType::Byte && b.type() == VType::Byte;
}

// A whole result in the type of its operands (Byte, Integer by rank 0, Long by rank 1), widened
// instead of overflowing.
Value FitWhole(long long v, int rank, bool bytes = false) {
    // Byte survives only while the result fits: 200 + 100 = 300 and 3 - 5 = -2 leave the range and
    // go on to the Integer rule.
    if (bytes && v >= 0 && v <= 255) {
        return Value::Byte(static_cast<int>(v));
    }
    if (rank == 0) {
        return NarrowInteger(v);
    }
    // The step from Long to Double: 2147483647 + 1 arrives as 2147483648 and is returned as a
    // Double.
    if (v >= -2147483648LL && v <= 2147483647LL) {
        return Value::Long(static_cast<std::int32_t>(v));
    }
    return Value::Double(static_cast<double>(v));
}

bool Has(const Value& a, const Value& b, VType type) {
    return a.type() == type || b.type() == type;
}

// A real result of + - *: Currency when either side is; Single when one side is and the other is no
// wider than an Integer; otherwise Double.
Value RealResult(const Value& a, const Value& b, double r) {
    if (!std::isfinite(r)) {
        Raise(err::kOverflow);
    }
    const bool single = Has(a, b, VType::Single);
    // Tested before the Single rule, so Currency wins when the two types meet.
    if (Has(a, b, VType::Currency)) {
        return Value::Currency(r);
    }
    // The size test guards the narrowing cast: a result beyond the largest float stays a Double.
    if (single && !Has(a, b, VType::Long) && !Has(a, b, VType::Double) && !Has(a, b, VType::Currency) &&
        a.type() != VType::String && b.type() != VType::String && std::fabs(r) <= 3.402823466e38) {
        return Value::Single(static_cast<float>(r));
    }
    return Value::Double(r);
}

// Handles Add, Sub and Mul only; the default branches below stand for Mul. Null, arrays and the
// joining of two texts have been dealt with by BinaryOp before it calls this.
Value Arith(Op op, const Value& a, const Value& b) {
    const int rank = std::max(Rank(a), Rank(b));
    const bool date =
        (a.type() == VType::Date || b.type() == VType::Date) && (op == Op::Add || op == Op::Sub);
    if (rank < 2 && !date) {
        // Whole operands have at most 32 bits, so even the product of two Longs, at most 2 to the
        // power 62, is exact in a long long before FitWhole picks the type.
        const long long x = a.Int();
        const long long y = b.Int();
        switch (op) {
        case Op::Add:
            return FitWhole(x + y, rank, BothBytes(a, b));
        case Op::Sub:
            return FitWhole(x - y, rank, BothBytes(a, b));
        default:
            return FitWhole(x * y, rank, BothBytes(a, b));
        }
    }
    // Texts are converted here too, so "3" * 2 gives the Double 6.
    const double x = ToDouble(a);
    const double y = ToDouble(b);
    double r = op == Op::Add ? x + y : op == Op::Sub ? x - y : x * y;
    if (!std::isfinite(r)) {
        Raise(err::kOverflow);
    }
    // A date plus or minus a number stays a date, and so does the sum of two dates.
    if (date) {
        // Only the difference of two dates is a plain number of days.
        const bool both = a.type() == VType::Date && b.type() == VType::Date;
        return both && op == Op::Sub ? Value::Double(r) : Value::Date(r);
    }
    return RealResult(a, b, r);
}

Value Logical(Op op, const Value& a, const Value& b) {
    // Remembered before the conversion to Long, because the result is a Boolean only if both sides
    // were.
    const bool boolean = a.type() == VType::Boolean && b.type() == VType::Boolean;
    const std::int32_t x = ToLong(a);
    const std::int32_t y = ToLong(b);
    std::int32_t r = 0;
    switch (op) {
    case Op::And:
        r = x & y;
        break;
    case Op::Or:
        r = x | y;
        break;
    case Op::Xor:
        r = x ^ y;
        break;
    case Op::Eqv:
        r = ~(x ^ y);
        break;
    // Imp is (Not x) Or y on the bits: True Imp False is ~(-1) | 0 = 0, which is False.
    default:
        r = ~x | y;
        break;
    }
    if (boolean) {
        return Value::Boolean(r != 0);
    }
    if (BothBytes(a, b)) {
        // Eqv and Imp set the high bits, so the mask brings the result back into a Byte: 5 Eqv 3
        // is ~6 = -7, stored as 249.
        return Value::Byte(r & 0xFF);
    }
    return std::max(Rank(a), Rank(b)) == 0 && a.type() != VType::Empty ? NarrowInteger(r) : Value::Long(r);
}

// A text and a number: the text is read as a number when it is one; otherwise a number sorts first.
int CompareMixed(const Value& number, const Value& text) {
    if (auto v = ParseNumber(text.Str())) {
        const double x = ToDouble(number);
        return x < *v ? -1 : x > *v ? 1 : 0;
    }
    return -1;
}

} // namespace

// Returns -1, 0 or 1 for left against right. With a Null operand it returns 0 and sets isNull, so
// a caller must look at isNull before it takes 0 for equality.
int Compare(const Value& leftIn, const Value& rightIn, bool* isNull) {
    const Value left = Dereference(leftIn);
    const Value right = Dereference(rightIn);
    *isNull = left.IsNull() || right.IsNull();
    if (*isNull) {
        return 0;
    }
    if (left.IsArray() || right.IsArray()) {
        Raise(err::kTypeMismatch);
    }
    const bool ls = left.IsString();
    const bool rs = right.IsString();
    if (ls && rs) {
        // Compares code units, so case matters and "B" sorts before "a". The sign is normalized
        // because compare may return other magnitudes.
        const int c = left.Str().compare(right.Str());
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    if (ls || rs) {
        const Value& other = ls ? right : left;
        int c = 0;
        // Empty acts as the empty text here. In this branch c is seen from the text's side, so it
        // is negated when the text is on the right.
        if (other.IsEmpty()) {
            c = (ls ? left : right).Str().empty() ? 0 : 1;
            return ls ? c : -c;
        }
        // CompareMixed answers from the number's side, so the sign flips when the text is on the
        // left: "10" against 9 gives -1 there and 1 here.
        c = CompareMixed(other, ls ? left : right);
        return ls ? -c : c;
    }
    if (Rank(left) < 2 && Rank(right) < 2) {
        return left.Int() < right.Int() ? -1 : left.Int() > right.Int() ? 1 : 0;
    }
    const double x = ToDouble(left);
    const double y = ToDouble(right);
    return x < y ? -1 : x > y ? 1 : 0;
}

Value BinaryOp(Op op, const Value& leftIn, const Value& rightIn) {
    // Is compares the object references themselves, so it has to come before Dereference is
    // applied to the operands.
    if (op == Op::Is) {
        if (!leftIn.IsObject() || !rightIn.IsObject()) {
            Raise(err::kObjectRequired);
        }
        return Value::Boolean(leftIn.Obj() == rightIn.Obj());
    }
    const Value left = Dereference(leftIn);
    const Value right = Dereference(rightIn);
    if (left.IsArray() || right.IsArray()) {
        Raise(err::kTypeMismatch);
    }
    if (op == Op::Concat) {
        // Only two Nulls give Null; a single one counts as empty text, so Null & "a" is "a".
        if (left.IsNull() && right.IsNull()) {
            return Value::Null();
        }
        // StrOf may place its text in the scratch string and return a reference to it, so both
        // scratches must live as long as l and r.
        std::u16string leftScratch;
        std::u16string rightScratch;
        const std::u16string& l = left.IsNull() ? leftScratch : StrOf(left, leftScratch);
        const std::u16string& r = right.IsNull() ? rightScratch : StrOf(right, rightScratch);
        // Checked before the buffer is reserved, so a script cannot make the host allocate an
        // oversized text.
        if (l.size() + r.size() > kMaxStringChars) {
            throw ScriptError::Of(err::kOutOfStringSpace, true);
        }
        std::u16string text;
        text.reserve(l.size() + r.size());
        text += l;
        text += r;
        return Value::String(std::move(text));
    }
    // False And Null is False and True Or Null is True; the remaining operators that reach this
    // point give Null, comparisons included.
    if (left.IsNull() || right.IsNull()) {
        // The logical operators keep a result the other side decides alone.
        if (op == Op::And && ((!left.IsNull() && !ToBool(left)) || (!right.IsNull() && !ToBool(right)))) {
            return Value::Boolean(false);
        }
        if (op == Op::Or && ((!left.IsNull() && ToBool(left)) || (!right.IsNull() && ToBool(right)))) {
            return Value::Boolean(true);
        }
        return Value::Null();
    }
    switch (op) {
    case Op::Add:
        // Two texts are joined even when they look like numbers: "1" + "2" is "12", while "1" + 2
        // goes to Arith and gives 3.
        if (left.IsString() && right.IsString()) {
            return Value::String(left.Str() + right.Str());
        }
        // Added to Empty, a value comes back unchanged (a text stays a text).
        if (left.IsEmpty() != right.IsEmpty()) {
            return left.IsEmpty() ? right : left;
        }
        return Arith(op, left, right);
    case Op::Sub:
    case Op::Mul:
        return Arith(op, left, right);
    case Op::Div: {
        const double y = ToDouble(right);
        const double x = ToDouble(left);
        if (y == 0) {
            // 0 / 0 is reported as an overflow, 1 / 0 as a division by zero.
            Raise(x == 0 ? err::kOverflow : err::kDivisionByZero);
        }
        const double r = x / y;
        if (!std::isfinite(r)) {
            Raise(err::kOverflow);
        }
        if (left.type() == VType::Single && right.type() == VType::Single && std::fabs(r) <= 3.402823466e38) {
            return Value::Single(static_cast<float>(r));
        }
        return Value::Double(r);
    }
    case Op::IntDiv:
    case Op::Mod: {
        // Real operands have been rounded by ToLong, so their rank 2 is treated as Long.
        const int rank = std::max(Rank(left), Rank(right)) == 0 ? 0 : 1;
        const long long x = ToLong(left);
        const long long y = ToLong(right);
        if (y == 0) {
            Raise(err::kDivisionByZero);
        }
        return FitWhole(op == Op::IntDiv ? x / y : x % y, rank, BothBytes(left, right));
    }
    case Op::Pow: {
        const double r = std::pow(ToDouble(left), ToDouble(right));
        // A negative base with a fractional exponent, such as (-8) ^ 0.5, has no real result and
        // is an invalid call; 0 ^ -1 becomes infinite and is an overflow.
        if (std::isnan(r)) {
            Raise(err::kInvalidCall);
        }
        if (!std::isfinite(r)) {
            Raise(err::kOverflow);
        }
        return Value::Double(r);
    }
    case Op::Eq:
    case Op::Ne:
    case Op::Lt:
    case Op::Le:
    case Op::Gt:
    case Op::Ge: {
        bool isNull = false;
        const int c = Compare(left, right, &isNull);
        switch (op) {
        case Op::Eq:
            return Value::Boolean(c == 0);
        case Op::Ne:
            return Value::Boolean(c != 0);
        case Op::Lt:
            return Value::Boolean(c < 0);
        case Op::Le:
            return Value::Boolean(c <= 0);
        case Op::Gt:
            return Value::Boolean(c > 0);
        default:
            return Value::Boolean(c >= 0);
        }
    }
    default:
        return Logical(op, left, right);
    }
}

Value UnaryOp(Op op, const Value& operandIn) {
    const Value operand = Dereference(operandIn);
    if (operand.IsNull()) {
        return Value::Null();
    }
    if (operand.IsArray()) {
        Raise(err::kTypeMismatch);
    }
    if (op == Op::Not) {
        if (operand.type() == VType::Boolean) {
            return Value::Boolean(operand.Int() == 0);
        }
        // The complement of the bits, so Not 5 is -6. A Byte is masked below and gives 250.
        const std::int32_t r = ~ToLong(operand);
        if (operand.type() == VType::Byte) {
            return Value::Byte(r & 0xFF);
        }
        return Rank(operand) == 0 && !operand.IsEmpty() ? NarrowInteger(r) : Value::Long(r);
    }
    switch (operand.type()) {
    case VType::Empty:
        return Value::Integer(0);
    case VType::Byte:
    case VType::Integer:
    case VType::Boolean:
        // Widened before the sign changes, so negating -32768 gives 32768 for NarrowInteger to
        // place in a type that holds it.
        return NarrowInteger(-static_cast<long long>(operand.Int()));
    case VType::Long:
        // -(-2147483648) overflows 32 bits; in 64 bits it is exact and FitWhole turns it into a
        // Double.
        return FitWhole(-static_cast<long long>(operand.Int()), 1);
    case VType::Date:
        return Value::Date(-operand.Real());
    case VType::Single:
        return Value::Single(static_cast<float>(-operand.Real()));
    case VType::Currency:
        return Value::Currency(-operand.Real());
    default:
        return Value::Double(-ToDouble(operand));
    }
}

} // namespace platform::script

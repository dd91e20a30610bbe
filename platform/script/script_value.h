// script_value.h: one script value (the language's variant): Empty, Null, Boolean, Byte, Integer,
// Long, Single, Double, Currency, Date, String, an object reference (Nothing when null) or an array. Strings
// are UTF-16, as the language counts characters; arrays are shared until written (copy on write), so
// assigning one is cheap and still behaves as a copy. Every string and array is counted against the
// live-memory bound of the thread's scripts, so a script that builds huge values gets an error, not the
// machine's memory. However deeply arrays and objects nest, releasing them does not recurse: a container
// hands its children to a work list of the thread that the outermost release empties.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class IDispatch;

namespace platform::script {

// The language's type numbers (VarType).
enum class VType : std::uint16_t {
    Empty = 0,
    Null = 1,
    Integer = 2,
    Long = 3,
    Single = 4,
    Double = 5,
    Currency = 6,
    Date = 7,
    String = 8,
    Object = 9,
    Boolean = 11,
    Byte = 17,
    Array = 8204, // array of variants
};

// Bounds of single values and of everything the thread's scripts hold at once.
constexpr std::size_t kMaxStringChars = 8u << 20; // 16 MiB of UTF-16
constexpr std::size_t kMaxArrayElements = 4u << 20;
constexpr std::size_t kMaxLiveBytes = 256u << 20;
// Bytes held by the strings and arrays that live now (for tests and benchmarks).
std::size_t LiveScriptBytes();
// Counts bytes a script value holds against the bound ("Out of memory" past it), and gives them back.
void ChargeScriptBytes(std::size_t bytes);
void ReleaseScriptBytes(std::size_t bytes);

class ScriptArray;

class Value {
public:
    Value() = default;
    static Value Null();
    static Value Integer(int v);
    static Value Long(std::int32_t v);
    static Value Boolean(bool v);
    static Value Byte(int v);
    static Value Single(float v);
    static Value Double(double v);
    // Rounded half to even to four decimal places; "Overflow" outside the currency range.
    static Value Currency(double v);
    static Value Date(double days);
    // Raises "Out of string space" past the string bound, "Out of memory" past the live bound.
    static Value String(std::u16string text);
    static Value Object(std::shared_ptr<IDispatch> object);
    static Value Nothing() { return Object(nullptr); }
    static Value Array(std::shared_ptr<ScriptArray> array);

    VType type() const { return type_; }
    bool IsEmpty() const { return type_ == VType::Empty; }
    bool IsNull() const { return type_ == VType::Null; }
    bool IsString() const { return type_ == VType::String; }
    bool IsObject() const { return type_ == VType::Object; }
    bool IsArray() const { return type_ == VType::Array; }
    bool IsNumber() const { return IsWholeNumber() || IsReal() || type_ == VType::Date; }
    // Byte, Integer, Long and Boolean: the value is Int().
    bool IsWholeNumber() const {
        return type_ == VType::Integer || type_ == VType::Long || type_ == VType::Boolean ||
               type_ == VType::Byte;
    }
    // Single, Double and Currency: the value is Real().
    bool IsReal() const {
        return type_ == VType::Single || type_ == VType::Double || type_ == VType::Currency;
    }

    std::int32_t Int() const { return int_; } // Byte, Integer, Long, Boolean (-1/0)
    double Real() const { return real_; }     // Single, Double, Currency, Date
    const std::u16string& Str() const;
    IDispatch* Obj() const { return type_ == VType::Object ? static_cast<IDispatch*>(ref_.get()) : nullptr; }
    std::shared_ptr<IDispatch> ObjRef() const;
    const ScriptArray& Arr() const { return *static_cast<const ScriptArray*>(ref_.get()); }
    // The array for writing: copied first when another value shares it.
    ScriptArray& MutableArr();

private:
    friend void ReleaseValues(std::vector<Value>& values);

    VType type_ = VType::Empty;
    std::int32_t int_ = 0;
    double real_ = 0;
    std::shared_ptr<void> ref_;
};

// Empties a container's values without recursing into nested arrays and objects (see above).
void ReleaseValues(std::vector<Value>& values);

// A rectangular array of values with a lower bound of 0 in every dimension, stored with the first
// index running fastest (the order For Each visits).
class ScriptArray {
public:
    // Raises "Subscript out of range" for a negative bound, "Out of memory" past the bounds.
    explicit ScriptArray(std::vector<int> upper, bool fixed = false);
    ScriptArray(const ScriptArray& other);
    ScriptArray& operator=(const ScriptArray&) = delete;
    ~ScriptArray();

    const std::vector<int>& Upper() const { return upper_; }
    bool Fixed() const { return fixed_; }
    std::size_t Size() const { return items_.size(); }
    Value& At(std::size_t flat) { return items_[flat]; }
    const Value& At(std::size_t flat) const { return items_[flat]; }
    // The flat position of an index list; raises "Subscript out of range".
    std::size_t Index(const std::vector<int>& index) const;
    // ReDim Preserve: only the last dimension may change, which keeps every element's position.
    void Preserve(std::vector<int> upper);

private:
    static std::size_t CountOf(const std::vector<int>& upper);
    void Account(std::size_t elements);

    std::vector<int> upper_;
    bool fixed_ = false;
    std::vector<Value> items_;
};

// ASCII upper case of a name; names compare without regard to case through this key.
std::u16string NameKey(std::u16string_view name);
std::u16string FromUtf8(const std::string& text);
std::string ToUtf8(const std::u16string& text);

} // namespace platform::script

// script_value.cpp: value construction, the shared storage of strings and arrays, and the count of
// live bytes behind the memory bound.
#include "platform/script/script_value.h"

#include "platform/com/dispatch.h"
#include "platform/script/script_error.h"

#include <QString>

#include <atomic>
#include <cmath>

namespace platform::script {

namespace {

// Builds script values and keeps one process-wide count of the bytes their strings and arrays
// hold. Storage is charged before it is allocated, so a refused charge leaves the count as it was,
// and the destructors of StrBox and ScriptArray give the bytes back. Containers empty themselves
// through ReleaseValues, which turns nested destruction into a loop over a list of the thread.
std::atomic<std::size_t> g_liveBytes{0};

// Holds the text of one string value. Value::String charges the bytes and this destructor returns
// them, so a copy is forbidden: it would return them twice.
struct StrBox {
    explicit StrBox(std::u16string s) : text(std::move(s)) {}
    ~StrBox() { g_liveBytes.fetch_sub(text.size() * 2); }
    StrBox(const StrBox&) = delete;
    StrBox& operator=(const StrBox&) = delete;
    std::u16string text;
};

const std::u16string kEmptyString;

// References whose release is pending, while the outermost ReleaseValues of the thread empties them.
thread_local std::vector<std::shared_ptr<void>>* t_pending = nullptr;

} // namespace

// References to arrays and objects are moved out before clear(), which then destroys only flat
// values and strings. When last.reset() destroys a nested array, its destructor calls back in
// here, finds t_pending set, adds its children and returns, so the stack stays shallow at any
// nesting depth.
void ReleaseValues(std::vector<Value>& values) {
    std::vector<std::shared_ptr<void>> pending;
    const bool outermost = t_pending == nullptr;
    if (outermost) {
        t_pending = &pending;
    }
    for (Value& v : values) {
        if ((v.type_ == VType::Array || v.type_ == VType::Object) && v.ref_ != nullptr) {
            t_pending->push_back(std::move(v.ref_));
        }
    }
    values.clear();
    if (!outermost) {
        return;
    }
    while (!pending.empty()) {
        // Released outside the list: its destructor may add to it.
        std::shared_ptr<void> last = std::move(pending.back());
        pending.pop_back();
        last.reset();
    }
    // The list is a local of this call, so the thread's pointer to it must not outlive the return.
    t_pending = nullptr;
}

std::size_t LiveScriptBytes() {
    return g_liveBytes.load();
}

void ChargeScriptBytes(std::size_t bytes) {
    // fetch_add gives the old total, so the sum is the total with this charge; exactly
    // kMaxLiveBytes still fits. Adding first and taking back on failure keeps two threads from
    // both passing the check on the same remaining room.
    if (g_liveBytes.fetch_add(bytes) + bytes > kMaxLiveBytes) {
        g_liveBytes.fetch_sub(bytes);
        throw ScriptError::Of(err::kOutOfMemory, true);
    }
}

void ReleaseScriptBytes(std::size_t bytes) {
    g_liveBytes.fetch_sub(bytes);
}

Value Value::Null() {
    Value v;
    v.type_ = VType::Null;
    return v;
}

Value Value::Integer(int i) {
    Value v;
    v.type_ = VType::Integer;
    v.int_ = i;
    return v;
}

Value Value::Long(std::int32_t i) {
    Value v;
    v.type_ = VType::Long;
    v.int_ = i;
    return v;
}

Value Value::Boolean(bool b) {
    Value v;
    v.type_ = VType::Boolean;
    v.int_ = b ? -1 : 0;
    return v;
}

Value Value::Byte(int b) {
    Value v;
    v.type_ = VType::Byte;
    v.int_ = b;
    return v;
}

Value Value::Single(float f) {
    Value v;
    v.type_ = VType::Single;
    v.real_ = f;
    return v;
}

Value Value::Currency(double c) {
    const double scaled = std::nearbyint(c * 10000.0);
    // Written as a negated comparison so that NaN, which compares false with everything, overflows
    // too. In range, 2.34567 scales to 23456.7, rounds to 23457 and is stored as 2.3457.
    if (!(std::fabs(scaled) <= 9.2233720368547758e18)) {
        throw ScriptError::Of(err::kOverflow);
    }
    Value v;
    v.type_ = VType::Currency;
    v.real_ = scaled / 10000.0;
    return v;
}

Value Value::Double(double d) {
    Value v;
    v.type_ = VType::Double;
    v.real_ = d;
    return v;
}

Value Value::Date(double days) {
    Value v;
    v.type_ = VType::Date;
    v.real_ = days;
    return v;
}

Value Value::String(std::u16string text) {
    if (text.size() > kMaxStringChars) {
        throw ScriptError::Of(err::kOutOfStringSpace, true);
    }
    Value v;
    v.type_ = VType::String;
    // An empty text costs nothing: it keeps a null reference, which Str() answers with the shared
    // empty string.
    if (!text.empty()) {
        ChargeScriptBytes(text.size() * 2);
        v.ref_ = std::make_shared<StrBox>(std::move(text));
    }
    return v;
}

Value Value::Object(std::shared_ptr<IDispatch> object) {
    Value v;
    v.type_ = VType::Object;
    v.ref_ = std::move(object);
    return v;
}

Value Value::Array(std::shared_ptr<ScriptArray> array) {
    Value v;
    v.type_ = VType::Array;
    v.ref_ = std::move(array);
    return v;
}

const std::u16string& Value::Str() const {
    // The type is not checked here: a value whose reference is an array or object must not be
    // asked for its text.
    return ref_ ? static_cast<const StrBox*>(ref_.get())->text : kEmptyString;
}

std::shared_ptr<IDispatch> Value::ObjRef() const {
    return type_ == VType::Object ? std::static_pointer_cast<IDispatch>(ref_) : nullptr;
}

ScriptArray& Value::MutableArr() {
    // The copy is charged like a new array, so a first write to a shared array can raise "Out of
    // memory". The copy is also never fixed, whatever its source was.
    if (ref_.use_count() > 1) {
        ref_ = std::make_shared<ScriptArray>(Arr());
    }
    return *static_cast<ScriptArray*>(ref_.get());
}

std::size_t ScriptArray::CountOf(const std::vector<int>& upper) {
    std::size_t count = 1;
    for (int u : upper) {
        if (u < -1) {
            Raise(err::kSubscript);
        }
        const auto n = static_cast<std::size_t>(u + 1);
        // Dividing the limit instead of multiplying the count keeps the product from wrapping
        // around; an empty dimension (bound -1, so n is 0) skips the division. Bounds 2 and 3 give
        // 3 * 4 = 12 elements.
        if (n != 0 && count > kMaxArrayElements / n) {
            throw ScriptError::Of(err::kOutOfMemory, true);
        }
        count *= n;
    }
    if (count > kMaxArrayElements) {
        throw ScriptError::Of(err::kOutOfMemory, true);
    }
    return upper.empty() ? 0 : count;
}

void ScriptArray::Account(std::size_t elements) {
    ChargeScriptBytes(elements * sizeof(Value));
}

ScriptArray::ScriptArray(std::vector<int> upper, bool fixed) : upper_(std::move(upper)), fixed_(fixed) {
    const std::size_t n = CountOf(upper_);
    Account(n);
    items_.resize(n);
}

ScriptArray::ScriptArray(const ScriptArray& other) : upper_(other.upper_), fixed_(false) {
    Account(other.items_.size());
    items_ = other.items_;
}

ScriptArray::~ScriptArray() {
    // The size has to be read before ReleaseValues, which empties items_.
    g_liveBytes.fetch_sub(items_.size() * sizeof(Value));
    ReleaseValues(items_);
}

std::size_t ScriptArray::Index(const std::vector<int>& index) const {
    if (index.size() != upper_.size()) {
        Raise(err::kSubscript);
    }
    std::size_t flat = 0;
    std::size_t stride = 1;
    for (std::size_t d = 0; d < index.size(); ++d) {
        if (index[d] < 0 || index[d] > upper_[d]) {
            Raise(err::kSubscript);
        }
        // With bounds 2 and 3 the strides are 1 and 3, so index (1, 2) lands at 1 + 2 * 3 = 7.
        flat += stride * static_cast<std::size_t>(index[d]);
        stride *= static_cast<std::size_t>(upper_[d] + 1);
    }
    return flat;
}

void ScriptArray::Preserve(std::vector<int> upper) {
    if (upper.size() != upper_.size()) {
        Raise(err::kSubscript);
    }
    for (std::size_t d = 0; d + 1 < upper.size(); ++d) {
        if (upper[d] != upper_[d]) {
            Raise(err::kSubscript);
        }
    }
    // Checks and the charge come before any change, so an error leaves the array as it was. Going
    // from bounds (2, 3) to (2, 4) grows 12 elements to 15, and (1, 2) stays at 7.
    const std::size_t n = CountOf(upper);
    const std::size_t old = items_.size();
    if (n > old) {
        Account(n - old);
        items_.resize(n);
    } else {
        std::vector<Value> dropped(std::make_move_iterator(items_.begin() + static_cast<std::ptrdiff_t>(n)),
                                   std::make_move_iterator(items_.end()));
        items_.resize(n);
        g_liveBytes.fetch_sub((old - n) * sizeof(Value));
        ReleaseValues(dropped);
    }
    upper_ = std::move(upper);
}

std::u16string NameKey(std::u16string_view name) {
    std::u16string key(name);
    // Only a to z are folded; names that differ in the case of other letters stay different.
    for (char16_t& c : key) {
        if (c >= u'a' && c <= u'z') {
            c = static_cast<char16_t>(c - u'a' + u'A');
        }
    }
    return key;
}

std::u16string FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toStdU16String();
}

std::string ToUtf8(const std::u16string& text) {
    return QString::fromStdU16String(text).toStdString();
}

} // namespace platform::script

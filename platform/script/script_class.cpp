// script_class.cpp: objects of the program's classes: making them (variables, Class_Initialize),
// reaching their members from the program and from a host, and Class_Terminate on the last release.
#include "platform/script/script_class.h"

#include "platform/com/dispatch_map.h"
#include "platform/script/script_convert.h"
#include "platform/script/script_host.h"
#include "platform/script/script_interpreter.h"

#include <algorithm>

namespace platform::script {

namespace {

// The last release of an object: Class_Terminate runs on a second owner of the object, which then
// deletes it (unless the script kept a reference to Me, when that reference deletes it later).
struct TerminatingDelete {
    void operator()(ClassInstance* object) const {
        Interpreter* owner = object->Owner();
        // Without a living interpreter or a Class_Terminate there is nothing to run, and the
        // object is deleted at once.
        if (owner == nullptr || object->Class().terminate == nullptr) {
            delete object;
            return;
        }
        // The count of the first owner is already zero, so the script needs a new owner to be able
        // to use Me. This one has a plain delete, so Class_Terminate cannot run a second time for
        // the same object.
        const std::shared_ptr<ClassInstance> again(object, [](ClassInstance* o) { delete o; });
        const auto keep = owner->weak_from_this().lock(); // the script may release its own control
        owner->Terminate(again);
    }
};

} // namespace

// The deleter given here is what makes the last release run Class_Terminate; an instance owned in
// another way would skip it.
std::shared_ptr<ClassInstance> ClassInstance::Make(std::weak_ptr<Interpreter*> owner, const ClassDef& cls,
                                                   std::vector<Value> fields) {
    return std::shared_ptr<ClassInstance>(new ClassInstance(std::move(owner), cls, std::move(fields)),
                                          TerminatingDelete{});
}

ClassInstance::ClassInstance(std::weak_ptr<Interpreter*> owner, const ClassDef& cls,
                             std::vector<Value> fields)
    : owner_(std::move(owner)), cls_(&cls), name_(cls.name), fields_(std::move(fields)) {
    // The charged amount is stored so that the destructor gives back exactly what was taken.
    charged_ = sizeof(ClassInstance) + fields_.size() * sizeof(Value);
    ChargeScriptBytes(charged_);
}

ClassInstance::~ClassInstance() {
    ReleaseScriptBytes(charged_);
    ReleaseValues(fields_);
}

// The values are moved out before they are released, because a release can run another object's
// Class_Terminate, which may reach this object again. It then finds empty fields, still the same
// number of them, so field indexes stay valid.
void ClassInstance::ClearFields() {
    std::vector<Value> old(fields_.size());
    old.swap(fields_);
    ReleaseValues(old);
}

// owner_ refers weakly to a slot that holds the interpreter's pointer. The result is null once the
// slot is gone or has been set to null, so an object that outlives its program can tell.
Interpreter* ClassInstance::Owner() const {
    const auto owner = owner_.lock();
    return owner ? *owner : nullptr;
}

HRESULT ClassInstance::GetIDOfName(std::string_view name, DISPID* id) {
    if (Owner() == nullptr) {
        return DISP_E_UNKNOWNNAME;
    }
    const std::vector<std::u16string>& names = cls_->publicNames;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (detail::SameName(ToUtf8(names[i]), name)) {
            *id = static_cast<DISPID>(i + 1);
            return S_OK;
        }
    }
    return DISP_E_UNKNOWNNAME;
}

HRESULT ClassInstance::Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) {
    Interpreter* owner = Owner();
    if (owner == nullptr) {
        return DISP_E_MEMBERNOTFOUND;
    }
    // DISPID_VALUE asks for the default member; other ids are positions in publicNames plus 1, so
    // three public names allow 1 to 3.
    const bool known = id == DISPID_VALUE
                           ? cls_->defaultProc != nullptr
                           : id >= 1 && static_cast<std::size_t>(id) <= cls_->publicNames.size();
    if (!known) {
        return DISP_E_MEMBERNOTFOUND;
    }
    // The called script may drop the last other reference to this object, so it is held until the
    // call returns.
    const auto self = shared_from_this();
    const auto keep = owner->weak_from_this().lock(); // the script may release its own control
    return AnswerHostCall(args, result, [&](std::span<const Value> values) {
        return owner->CallFromHost(*this, id, flags, values);
    });
}

// The interpreter's side.

ClassInstance* Interpreter::OwnObject(const Value& value) const {
    if (!value.IsObject()) {
        return nullptr;
    }
    auto* object = dynamic_cast<ClassInstance*>(value.Obj());
    return object != nullptr && object->Owner() == this ? object : nullptr;
}

const ClassMember* Interpreter::ClassMemberOf(const NameExpr& name) const {
    if (name.proc == nullptr || name.proc->owner == nullptr || frame_->self == nullptr) {
        return nullptr;
    }
    // The class around a name never changes, so one lookup is enough. classLooked is kept apart
    // from the pointer so that a failed lookup is remembered too. The test for a current object
    // above depends on the call and is made each time.
    if (!name.classLooked) {
        const auto& members = name.proc->owner->members;
        auto it = members.find(name.key);
        name.classMember = it == members.end() ? nullptr : &it->second;
        name.classLooked = true;
    }
    return name.classMember;
}

Value Interpreter::NewObject(const NewExpr& expr) {
    auto it = globals_.find(expr.key);
    if (it == globals_.end() || it->second.kind != Symbol::Kind::Class) {
        Raise(err::kClassNotDefined);
    }
    const ClassDef& cls = *it->second.cls;
    std::vector<Value> fields(cls.fields.size());
    for (std::size_t i = 0; i < cls.fields.size(); ++i) {
        const FieldDef& field = cls.fields[i];
        // Bounds are evaluated anew for each object, so every instance has an array of its own.
        if (field.isArray) {
            std::vector<int> upper;
            for (const ExprPtr& bound : field.bounds) {
                upper.push_back(ToLong(Eval(*bound)));
            }
            fields[i] = Value::Array(std::make_shared<ScriptArray>(std::move(upper), !field.bounds.empty()));
        }
    }
    const std::shared_ptr<ClassInstance> made = ClassInstance::Make(self_, cls, std::move(fields));
    // Drops entries of dead objects, then sets the next threshold to twice what is left, at least
    // 64. With 100 living objects the next sweep comes at 200, so the cost per new object stays
    // small.
    if (objects_.size() >= compactAt_) {
        std::erase_if(objects_, [](const std::weak_ptr<ClassInstance>& o) { return o.expired(); });
        compactAt_ = std::max<std::size_t>(64, objects_.size() * 2);
    }
    // The list holds weak references and keeps nothing alive. The object is entered before
    // Class_Initialize runs, so ReleaseObjects can find it even then.
    objects_.push_back(made);
    const Value object = Value::Object(made);
    if (cls.initialize != nullptr) {
        CallProcValues(*cls.initialize, {}, &object);
    }
    return object;
}

Value Interpreter::MemberAccess(const Value& object, const std::u16string& name,
                                const std::vector<ExprPtr>& args, Access access, const Value* assigned) {
    if (ClassInstance* own = OwnObject(object)) {
        const auto& members = own->Class().members;
        auto it = members.find(NameKey(name));
        // Private members only through the object's own code.
        if (it == members.end() || (!it->second.isPublic && own != frame_->self)) {
            Raise(err::kNoSuchMember);
        }
        return ClassAccess(*own, object, it->second, args, access, assigned);
    }
    IDispatch& target = *object.Obj();
    std::vector<Value> values = EvalArgs(args);
    // Reading a member and calling a method look the same in the script, so both flags are passed
    // and the target decides.
    if (access == Access::Get) {
        return InvokeMember(target, MemberId(target, name), DISPATCH_METHOD | DISPATCH_PROPERTYGET, values);
    }
    // The assigned value goes behind any index arguments, as the last one.
    values.push_back(*assigned);
    InvokeMember(target, MemberId(target, name), DISPATCH_PROPERTYPUT, values);
    return Value();
}

Value Interpreter::ClassAccess(ClassInstance& object, const Value& self, const ClassMember& member,
                               const std::vector<ExprPtr>& args, Access access, const Value* assigned) {
    if (member.field >= 0) {
        Value& field = object.Field(member.field);
        if (access == Access::Get) {
            return Index(field, args);
        }
        // Without arguments the whole field is replaced; with arguments they are indexes and only
        // that element of the array changes.
        if (args.empty()) {
            field = *assigned;
            return Value();
        }
        if (!field.IsArray()) {
            Raise(err::kTypeMismatch);
        }
        const std::vector<int> index = EvalIndexes(args);
        ScriptArray& array = field.MutableArr();
        array.At(array.Index(index)) = *assigned;
        return Value();
    }
    // Reading prefers the Property Get and falls back to a Sub or Function. Let and Set have no
    // fallback, so assigning to a method ends in kNoSuchMember.
    ProcDef* proc = access == Access::Get   ? (member.get != nullptr ? member.get : member.method)
                    : access == Access::Let ? member.let
                                            : member.set;
    if (proc == nullptr) {
        Raise(err::kNoSuchMember);
    }
    return CallProc(*proc, args, &self, access == Access::Get ? nullptr : assigned);
}

Value Interpreter::CallFromHost(ClassInstance& object, DISPID id, WORD flags, std::span<const Value> args) {
    Entry entry(*this);
    const ClassDef& cls = object.Class();
    const Value self = Value::Object(object.shared_from_this());
    if (id == DISPID_VALUE) {
        if (cls.defaultProc == nullptr || (flags & DISPATCH_PROPERTYPUT) != 0) {
            Raise(err::kNoSuchMember);
        }
        return CallProcValues(*cls.defaultProc, args, &self);
    }
    if (id < 1 || static_cast<std::size_t>(id) > cls.publicNames.size()) {
        Raise(err::kNoSuchMember);
    }
    // at throws for an absent key, so each entry of publicNames must be spelled exactly like its
    // key in members.
    const ClassMember& member = cls.members.at(cls.publicNames[static_cast<std::size_t>(id - 1)]);
    const bool put = (flags & DISPATCH_PROPERTYPUT) != 0;
    if (member.field >= 0) {
        Value& field = object.Field(member.field);
        // A field takes exactly one value on a put and no arguments on a read, so a host cannot
        // index an array field here.
        if (put && args.size() == 1) {
            field = args[0];
            return Value();
        }
        if (put || !args.empty()) {
            Raise(err::kWrongArgCount);
        }
        return field;
    }
    ProcDef* proc = nullptr;
    if (put) {
        // The new value is the last argument. An object goes to Property Set if there is one,
        // otherwise to Property Let, which also takes all other values.
        const bool isObject = !args.empty() && args.back().IsObject();
        proc = isObject && member.set != nullptr ? member.set : member.let;
    } else {
        proc = member.get != nullptr ? member.get : member.method;
    }
    if (proc == nullptr) {
        Raise(err::kNoSuchMember);
    }
    return CallProcValues(*proc, args, &self);
}

void Interpreter::ReleaseObjects() {
    std::vector<std::weak_ptr<ClassInstance>> objects;
    // The list is emptied first, because clearing fields can run script code that creates objects
    // and appends to objects_ during the loop.
    objects.swap(objects_);
    compactAt_ = 64;
    for (const std::weak_ptr<ClassInstance>& weak : objects) {
        if (const std::shared_ptr<ClassInstance> object = weak.lock()) {
            // Clearing the fields breaks reference cycles: two objects that hold each other would
            // otherwise never reach their last release.
            object->ClearFields();
        }
    }
}

// Called from a shared_ptr deleter, which must not let an exception out, so everything is caught.
void Interpreter::Terminate(const std::shared_ptr<ClassInstance>& object) noexcept {
    try {
        Entry entry(*this);
        const Value self = Value::Object(object);
        CallProcValues(*object->Class().terminate, {}, &self);
    } catch (...) {
        // An error in Class_Terminate has nowhere to go: the release that ran it goes on.
    }
}

} // namespace platform::script

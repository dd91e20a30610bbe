// script_class.h: an object of a class that a program declared (Class ... End Class): its variables
// and the dispatch face through which a host, or another program, reaches its public members. The
// program's own code reaches the members directly through the interpreter. An object knows its
// interpreter only weakly: once the program is reset or gone, the object answers no calls and its
// Class_Terminate no longer runs.
#pragma once

#include "platform/com/dispatch.h"
#include "platform/script/script_value.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::script {

class Interpreter;
struct ClassDef;

class ClassInstance : public IDispatch, public std::enable_shared_from_this<ClassInstance> {
public:
    // A new object whose last release runs the class's Class_Terminate (while its program lives).
    static std::shared_ptr<ClassInstance> Make(std::weak_ptr<Interpreter*> owner, const ClassDef& cls,
                                               std::vector<Value> fields);
    ~ClassInstance() override;
    ClassInstance(const ClassInstance&) = delete;
    ClassInstance& operator=(const ClassInstance&) = delete;

    // The interpreter of the program that made the object; null once that program is gone.
    Interpreter* Owner() const;
    // The class; to be used only while Owner() is not null.
    const ClassDef& Class() const { return *cls_; }
    const std::u16string& ClassName() const { return name_; }
    Value& Field(int index) { return fields_[static_cast<std::size_t>(index)]; }
    // Empties the variables (their count stays): how a reset program lets go of objects that refer to
    // each other.
    void ClearFields();

    HRESULT Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) override;
    HRESULT GetIDOfName(std::string_view name, DISPID* id) override;

private:
    ClassInstance(std::weak_ptr<Interpreter*> owner, const ClassDef& cls, std::vector<Value> fields);

    std::weak_ptr<Interpreter*> owner_;
    const ClassDef* cls_;
    std::u16string name_;
    std::vector<Value> fields_;
    std::size_t charged_ = 0;
};

} // namespace platform::script

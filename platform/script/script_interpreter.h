// script_interpreter.h: runs parsed code blocks. It holds the program's global names (variables,
// constants, procedures and the host's named objects), calls procedures with ByVal and ByRef
// arguments, carries On Error Resume Next and the Err object, and keeps every entry from the host
// within its budget. Re-entry from a host callback (a script calling the host, which calls a script
// again, this instance or another) shares the outer call's budget; a Reset while code runs keeps that
// code alive until the outermost call returns. Objects of the program's classes are reached through
// their members here (script_class.cpp) and live as long as references to them; so do the references
// to its procedures that GetRef makes (script_proc_ref.cpp).
#pragma once

#include "platform/com/dispatch.h"
#include "platform/script/script_ast.h"
#include "platform/script/script_builtins.h"
#include "platform/script/script_error.h"
#include "platform/script/script_limits.h"
#include "platform/script/script_value.h"

#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

class IDispatch;

namespace platform::script {

class ClassInstance;
class ErrObject;

struct Symbol {
    enum class Kind { Var, Const, Proc, Object, Class };
    Kind kind = Kind::Var;
    Value value;
    ProcDef* proc = nullptr;
    const ClassDef* cls = nullptr;
    bool globalMembers = false;
};

// How a member is reached: read or called, assigned, or assigned with Set.
enum class Access { Get, Let, Set };

class Interpreter : public std::enable_shared_from_this<Interpreter> {
public:
    explicit Interpreter(ScriptLimits limits = {});
    ~Interpreter();
    Interpreter(const Interpreter&) = delete;
    Interpreter& operator=(const Interpreter&) = delete;

    void SetLimits(const ScriptLimits& limits) { limits_ = limits; }
    const ScriptLimits& Limits() const { return limits_; }

    // Parses the text, adds its procedures, then runs its top-level statements. Throws ScriptError;
    // a syntax error adds nothing.
    void AddCode(const std::u16string& code);
    // A host object by name; with globalMembers its members are reachable without the name.
    void AddObject(const std::u16string& name, std::shared_ptr<IDispatch> object, bool globalMembers);
    // Drops the code, the globals and the named objects.
    void Reset();
    // Calls a procedure by name; throws ScriptError ("Sub or Function not defined" for a name that is
    // not one).
    Value Run(const std::u16string& name, std::span<const Value> args);

    // The procedures in declaration order.
    const std::vector<ProcDef*>& Procedures() const { return procOrder_; }
    // A global variable or constant by name, for the code object; null when there is none.
    Symbol* FindGlobal(const std::u16string& name);
    // Assigns a global variable (created when missing); "Illegal assignment" for anything else.
    void SetGlobal(const std::u16string& name, Value value);

    // A host's call of a public member of one of the program's objects (by the class's dispatch id;
    // DISPID_VALUE for the default member). Throws ScriptError.
    Value CallFromHost(ClassInstance& object, DISPID id, WORD flags, std::span<const Value> args);
    // A host's call through a procedure reference (script_proc_ref.cpp). Throws ScriptError.
    Value CallFromHost(ProcDef& proc, std::span<const Value> args);
    // Runs an object's Class_Terminate; errors in it are dropped.
    void Terminate(const std::shared_ptr<ClassInstance>& object) noexcept;

private:
    struct Frame {
        ProcDef* proc = nullptr;
        std::vector<Value> storage;
        std::vector<Value*> cells;
        bool resumeNext = false;
        std::vector<Value> with; // the objects of the enclosing With statements
        Value me;                // in a class's procedure: the object
        ClassInstance* self = nullptr;
    };
    enum class Flow { Normal, ExitProc, ExitFor, ExitDo };
    // One call from the host: starts the budget when it is the outermost one on the thread.
    class Entry {
    public:
        explicit Entry(Interpreter& in);
        ~Entry();
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;

    private:
        Interpreter& in_;
    };
    struct Retired {
        std::vector<std::unique_ptr<CodeBlock>> blocks;
        std::unordered_map<std::u16string, Symbol> globals;
    };

    void AddBuiltinObjects();
    void Tick();
    void CheckStack() const;

    Flow ExecBlock(const Block& block);
    Flow Exec(const Stmt& stmt);
    Flow ExecFor(const ForStmt& stmt);
    Flow ExecForEach(const ForEachStmt& stmt);
    Flow ExecDo(const DoStmt& stmt);
    Flow ExecSelect(const SelectStmt& stmt);
    void ExecAssign(const AssignStmt& stmt);
    void ExecCall(const CallStmt& stmt);
    void ExecDim(const DimItem& item, bool redim, bool preserve);

    Value Eval(const Expr& expr);
    std::vector<Value> EvalArgs(const std::vector<ExprPtr>& args);
    std::vector<int> EvalIndexes(const std::vector<ExprPtr>& args);
    Value CallName(const NameExpr& name, const std::vector<ExprPtr>& args, bool statement);
    Value CallProc(ProcDef& proc, const std::vector<ExprPtr>& args, const Value* me = nullptr,
                   const Value* assigned = nullptr);
    Value CallProcValues(ProcDef& proc, std::span<const Value> args, const Value* me = nullptr);
    Value Invoke(Frame& frame, const Value* me);
    Flow ExecWith(const WithStmt& stmt);
    bool Condition(const Expr& condition, int line);

    // Classes (script_class.cpp).
    Value NewObject(const NewExpr& expr);
    // The program's own object behind a value, or null (another program's objects go through dispatch).
    ClassInstance* OwnObject(const Value& value) const;
    // obj.name(args), assigned or read, for any object.
    Value MemberAccess(const Value& object, const std::u16string& name, const std::vector<ExprPtr>& args,
                       Access access, const Value* assigned = nullptr);
    // A member of the object (self holds it).
    Value ClassAccess(ClassInstance& object, const Value& self, const ClassMember& member,
                      const std::vector<ExprPtr>& args, Access access, const Value* assigned);
    // The member of the running procedure's class that a bare name means, or null.
    const ClassMember* ClassMemberOf(const NameExpr& name) const;
    // Procedure references (script_proc_ref.cpp): GetRef(name), and the procedure behind a reference
    // of this program, or null.
    Value GetRef(const std::vector<ExprPtr>& args);
    ProcDef* OwnProc(const Value& value) const;
    // Empties the variables of every object the program made (after its handle was replaced), so that
    // objects referring to each other go too.
    void ReleaseObjects();
    Value Index(const Value& value, const std::vector<ExprPtr>& args);
    // Calls an object's default member (a procedure reference's procedure).
    Value CallDefault(const Value& value, const std::vector<ExprPtr>& args);

    Value* LookupVar(const NameExpr& name);
    Value* TargetVar(const NameExpr& name);
    Symbol* LookupGlobal(const NameExpr& name);
    // The named object whose global members include the name, with the member's id.
    IDispatch* FindGlobalMember(const std::u16string& name, long* id);
    bool IsGlobalMember(const NameExpr& name);

    ScriptLimits limits_;
    // The handle objects keep of their program; replaced by Reset, so objects outliving it go quiet.
    std::shared_ptr<Interpreter*> self_;
    std::vector<std::unique_ptr<CodeBlock>> blocks_;
    std::vector<std::weak_ptr<ClassInstance>> objects_; // made by New, some perhaps gone
    std::size_t compactAt_ = 64;
    std::unordered_map<std::u16string, Symbol> globals_;
    std::vector<ProcDef*> procOrder_;
    std::vector<std::shared_ptr<IDispatch>> globalMemberObjects_;
    int memberGeneration_ = 0;
    std::shared_ptr<ErrObject> err_;
    bool optionExplicit_ = false;
    Frame* frame_ = nullptr;
    RandomState random_;

    int entries_ = 0;
    int callDepth_ = 0;
    std::uint64_t statements_ = 0;
    DWORD startTick_ = 0;
    std::vector<Retired> retired_;
};

} // namespace platform::script

// script_interpreter.cpp: statement execution, expression evaluation and name resolution.
#include "platform/script/script_interpreter.h"

#include "platform/com/dispatch.h"
#include "platform/core/clock.h"
#include "platform/script/script_class.h"
#include "platform/script/script_convert.h"
#include "platform/script/script_err_object.h"
#include "platform/script/script_host.h"
#include "platform/script/script_operators.h"
#include "platform/script/script_parser.h"

#include <algorithm>
#include <cmath>

namespace platform::script {

namespace {

// The machine stack a thread's scripts may use below the outermost entry, whatever calls and
// nesting they combine (several instances calling each other included).
constexpr std::ptrdiff_t kMaxStackBytes = 3 << 20;
thread_local const char* t_stackBase = nullptr;
thread_local int t_entries = 0;
// The interpreter whose budget the thread's running scripts spend: the outermost entry's, so that a
// script calling another instance's code (a module) cannot stretch its budget that way.
thread_local Interpreter* t_budget = nullptr;

[[noreturn]] void Fatal(int number) {
    throw ScriptError::Of(number, true);
}

bool IsWhole(const Value& v) {
    return v.IsWholeNumber() || v.IsEmpty();
}

Value RequireObjectValue(const Value& v) {
    if (!v.IsObject() || v.Obj() == nullptr) {
        Raise(err::kObjectRequired);
    }
    return v;
}

} // namespace

Interpreter::Entry::Entry(Interpreter& in) : in_(in) {
    ++in_.entries_;
    if (t_entries++ == 0) {
        t_stackBase = static_cast<const char*>(__builtin_frame_address(0));
        t_budget = &in_;
        in_.statements_ = 0;
        in_.startTick_ = GetTickCount();
    }
}

Interpreter::Entry::~Entry() {
    if (--t_entries == 0) {
        t_budget = nullptr;
    }
    if (--in_.entries_ == 0) {
        in_.retired_.clear();
    }
}

Interpreter::Interpreter(ScriptLimits limits) : limits_(limits), self_(std::make_shared<Interpreter*>(this)) {
    AddBuiltinObjects();
}

Interpreter::~Interpreter() {
    // Objects released with the globals below find their program gone and run no script.
    self_.reset();
    ReleaseObjects();
}

void Interpreter::AddBuiltinObjects() {
    err_ = std::make_shared<ErrObject>();
    Symbol& err = globals_[u"ERR"];
    err.kind = Symbol::Kind::Object;
    err.value = Value::Object(err_);
}

void Interpreter::Tick() {
    Interpreter& b = t_budget != nullptr ? *t_budget : *this;
    ++b.statements_;
    if (b.statements_ > b.limits_.maxStatements ||
        ((b.statements_ & 0x3FF) == 0 && GetTickCount() - b.startTick_ > b.limits_.maxMilliseconds)) {
        Fatal(err::kBudget);
    }
}

void Interpreter::CheckStack() const {
    const char* here = static_cast<const char*>(__builtin_frame_address(0));
    if (t_stackBase != nullptr && t_stackBase - here > kMaxStackBytes) {
        Fatal(err::kOutOfStack);
    }
}

void Interpreter::AddCode(const std::u16string& code) {
    Entry entry(*this);
    std::unique_ptr<CodeBlock> block = Parse(code, limits_.maxNesting);
    for (auto& proc : block->procs) {
        auto it = globals_.find(proc->key);
        if (it != globals_.end() && it->second.kind != Symbol::Kind::Proc) {
            ScriptError error = ScriptError::Of(err::kNameRedefined);
            error.line = proc->line;
            throw error;
        }
    }
    for (auto& cls : block->classes) {
        const bool clash = std::any_of(block->procs.begin(), block->procs.end(),
                                       [&](const auto& proc) { return proc->key == cls->key; });
        if (clash || globals_.count(cls->key) != 0) {
            ScriptError error = ScriptError::Of(err::kNameRedefined);
            error.line = cls->line;
            throw error;
        }
    }
    for (auto& cls : block->classes) {
        Symbol& symbol = globals_[cls->key];
        symbol.kind = Symbol::Kind::Class;
        symbol.cls = cls.get();
    }
    for (auto& proc : block->procs) {
        Symbol& symbol = globals_[proc->key];
        if (symbol.kind == Symbol::Kind::Proc && symbol.proc != nullptr) {
            for (ProcDef*& listed : procOrder_) {
                if (listed == symbol.proc) {
                    listed = proc.get();
                }
            }
        } else {
            procOrder_.push_back(proc.get());
        }
        symbol.kind = Symbol::Kind::Proc;
        symbol.proc = proc.get();
    }
    optionExplicit_ = optionExplicit_ || block->optionExplicit;
    const Block& top = block->top;
    blocks_.push_back(std::move(block));
    Frame frame;
    Frame* saved = frame_;
    frame_ = &frame;
    try {
        ExecBlock(top);
    } catch (...) {
        frame_ = saved;
        throw;
    }
    frame_ = saved;
}

void Interpreter::AddObject(const std::u16string& name, std::shared_ptr<IDispatch> object,
                            bool globalMembers) {
    const std::u16string key = NameKey(name);
    if (globals_.count(key) != 0 || object == nullptr) {
        Raise(err::kNameRedefined);
    }
    Symbol& symbol = globals_[key];
    symbol.kind = Symbol::Kind::Object;
    symbol.value = Value::Object(object);
    symbol.globalMembers = globalMembers;
    if (globalMembers) {
        globalMemberObjects_.push_back(std::move(object));
        ++memberGeneration_;
    }
}

void Interpreter::Reset() {
    self_ = std::make_shared<Interpreter*>(this);
    // Code still running sees the variables of its objects emptied; none of them moves.
    ReleaseObjects();
    if (entries_ > 0) {
        // Code that runs now holds pointers into these; they go when it returns.
        retired_.push_back({std::move(blocks_), std::move(globals_)});
    }
    blocks_.clear();
    globals_.clear();
    procOrder_.clear();
    globalMemberObjects_.clear();
    ++memberGeneration_;
    optionExplicit_ = false;
    AddBuiltinObjects();
}

Value Interpreter::Run(const std::u16string& name, std::span<const Value> args) {
    Entry entry(*this);
    auto it = globals_.find(NameKey(name));
    if (it == globals_.end() || it->second.kind != Symbol::Kind::Proc) {
        Raise(err::kSubNotDefined);
    }
    return CallProcValues(*it->second.proc, args);
}

Symbol* Interpreter::FindGlobal(const std::u16string& name) {
    auto it = globals_.find(NameKey(name));
    return it == globals_.end() ? nullptr : &it->second;
}

void Interpreter::SetGlobal(const std::u16string& name, Value value) {
    Symbol& symbol = globals_[NameKey(name)];
    if (symbol.kind != Symbol::Kind::Var) {
        Raise(err::kIllegalAssignment);
    }
    symbol.value = std::move(value);
}

// Statements.

Interpreter::Flow Interpreter::ExecBlock(const Block& block) {
    CheckStack();
    for (const StmtPtr& stmt : block) {
        try {
            const Flow flow = Exec(*stmt);
            if (flow != Flow::Normal) {
                return flow;
            }
        } catch (ScriptError& error) {
            if (error.line == 0) {
                error.line = stmt->line;
            }
            if (!frame_->resumeNext || error.fatal) {
                throw;
            }
            err_->Set(error);
        }
    }
    return Flow::Normal;
}

Interpreter::Flow Interpreter::Exec(const Stmt& stmt) {
    Tick();
    switch (stmt.kind) {
    case StmtKind::Assign:
        ExecAssign(static_cast<const AssignStmt&>(stmt));
        return Flow::Normal;
    case StmtKind::Call:
        ExecCall(static_cast<const CallStmt&>(stmt));
        return Flow::Normal;
    case StmtKind::Dim:
        for (const DimItem& item : static_cast<const DimStmt&>(stmt).items) {
            ExecDim(item, false, false);
        }
        return Flow::Normal;
    case StmtKind::ReDim: {
        const auto& redim = static_cast<const ReDimStmt&>(stmt);
        for (const DimItem& item : redim.items) {
            ExecDim(item, true, redim.preserve);
        }
        return Flow::Normal;
    }
    case StmtKind::Const:
        for (const auto& [name, expr] : static_cast<const ConstStmt&>(stmt).items) {
            Value value = Eval(*expr);
            if (name->proc != nullptr) {
                *frame_->cells[name->proc->locals.at(name->key)] = std::move(value);
            } else {
                Symbol& symbol = globals_[name->key];
                if (symbol.kind != Symbol::Kind::Var || !symbol.value.IsEmpty()) {
                    Raise(err::kNameRedefined);
                }
                symbol.kind = Symbol::Kind::Const;
                symbol.value = std::move(value);
            }
        }
        return Flow::Normal;
    case StmtKind::If: {
        const auto& ifs = static_cast<const IfStmt&>(stmt);
        for (const auto& [condition, body] : ifs.arms) {
            if (Condition(*condition, stmt.line)) {
                return ExecBlock(body);
            }
        }
        return ExecBlock(ifs.otherwise);
    }
    case StmtKind::Select:
        return ExecSelect(static_cast<const SelectStmt&>(stmt));
    case StmtKind::For:
        return ExecFor(static_cast<const ForStmt&>(stmt));
    case StmtKind::ForEach:
        return ExecForEach(static_cast<const ForEachStmt&>(stmt));
    case StmtKind::Do:
        return ExecDo(static_cast<const DoStmt&>(stmt));
    case StmtKind::With:
        return ExecWith(static_cast<const WithStmt&>(stmt));
    case StmtKind::Exit:
        switch (static_cast<const ExitStmt&>(stmt).which) {
        case ExitKind::For:
            return Flow::ExitFor;
        case ExitKind::Do:
            return Flow::ExitDo;
        default:
            return Flow::ExitProc;
        }
    case StmtKind::OnError:
        frame_->resumeNext = static_cast<const OnErrorStmt&>(stmt).resumeNext;
        err_->Clear();
        return Flow::Normal;
    case StmtKind::Erase: {
        Value* target = TargetVar(*static_cast<const EraseStmt&>(stmt).name);
        if (!target->IsArray()) {
            Raise(err::kTypeMismatch);
        }
        if (target->Arr().Fixed()) {
            ScriptArray& array = target->MutableArr();
            for (std::size_t i = 0; i < array.Size(); ++i) {
                array.At(i) = Value();
            }
        } else {
            *target = Value::Array(std::make_shared<ScriptArray>(std::vector<int>{}));
        }
        return Flow::Normal;
    }
    }
    return Flow::Normal;
}

// An If's condition. Under On Error Resume Next an error in it goes on with the next statement, which
// is the first one of the Then part.
bool Interpreter::Condition(const Expr& condition, int line) {
    try {
        const Value c = Eval(condition);
        return !c.IsNull() && ToBool(c);
    } catch (ScriptError& error) {
        if (!frame_->resumeNext || error.fatal) {
            throw;
        }
        if (error.line == 0) {
            error.line = line;
        }
        err_->Set(error);
        return true;
    }
}

Interpreter::Flow Interpreter::ExecWith(const WithStmt& stmt) {
    Value object = Eval(*stmt.object);
    if (!object.IsObject() || object.Obj() == nullptr) {
        Raise(err::kObjectRequired);
    }
    std::vector<Value>& with = frame_->with;
    if (with.size() <= static_cast<std::size_t>(stmt.depth)) {
        with.resize(static_cast<std::size_t>(stmt.depth) + 1);
    }
    with[static_cast<std::size_t>(stmt.depth)] = std::move(object);
    // Released when the block ends, however it ends.
    struct Release {
        Frame* frame;
        std::size_t depth;
        ~Release() { frame->with[depth] = Value(); }
    } release{frame_, static_cast<std::size_t>(stmt.depth)};
    return ExecBlock(stmt.body);
}

void Interpreter::ExecDim(const DimItem& item, bool redim, bool preserve) {
    std::vector<int> upper;
    for (const ExprPtr& bound : item.bounds) {
        upper.push_back(ToLong(Eval(*bound)));
    }
    Value* target = nullptr;
    if (redim) {
        target = TargetVar(*item.name);
    } else if (item.name->proc != nullptr) {
        target = frame_->cells[item.name->proc->locals.at(item.name->key)];
    } else {
        Symbol& symbol = globals_[item.name->key];
        if (symbol.kind != Symbol::Kind::Var) {
            Raise(err::kNameRedefined);
        }
        target = &symbol.value;
    }
    if (!item.isArray) {
        return;
    }
    if (redim && target->IsArray() && target->Arr().Fixed()) {
        Raise(err::kFixedArray);
    }
    if (preserve && target->IsArray() && !target->Arr().Upper().empty()) {
        target->MutableArr().Preserve(std::move(upper));
        return;
    }
    const bool fixed = !redim && !item.bounds.empty();
    *target = Value::Array(std::make_shared<ScriptArray>(std::move(upper), fixed));
}

Interpreter::Flow Interpreter::ExecSelect(const SelectStmt& stmt) {
    const Value subject = Eval(*stmt.subject);
    for (const SelectStmt::Case& c : stmt.cases) {
        for (const CaseItem& item : c.items) {
            bool isNull = false;
            bool match = false;
            const Value a = Eval(*item.a);
            const int ca = Compare(subject, a, &isNull);
            switch (item.kind) {
            case CaseItem::Equal:
                match = !isNull && ca == 0;
                break;
            case CaseItem::Range: {
                const Value b = Eval(*item.b);
                bool nullB = false;
                const int cb = Compare(subject, b, &nullB);
                match = !isNull && !nullB && ca >= 0 && cb <= 0;
                break;
            }
            case CaseItem::Compare:
                match = !isNull && ToBool(BinaryOp(item.op, subject, a));
                break;
            }
            if (match) {
                return ExecBlock(c.body);
            }
        }
    }
    return ExecBlock(stmt.otherwise);
}

Interpreter::Flow Interpreter::ExecFor(const ForStmt& stmt) {
    const Value from = Dereference(Eval(*stmt.from));
    const Value to = Dereference(Eval(*stmt.to));
    const Value step = stmt.step ? Dereference(Eval(*stmt.step)) : Value::Integer(1);
    const bool whole = IsWhole(from) && IsWhole(to) && IsWhole(step);
    const double limit = ToDouble(to);
    const double increment = ToDouble(step);
    Value* var = TargetVar(*stmt.var);
    *var = whole ? NarrowInteger(ToLong(from)) : Value::Double(ToDouble(from));
    while (true) {
        Tick();
        const double current = ToDouble(*var);
        if (increment >= 0 ? current > limit : current < limit) {
            break;
        }
        const Flow flow = ExecBlock(stmt.body);
        if (flow == Flow::ExitFor) {
            break;
        }
        if (flow != Flow::Normal) {
            return flow;
        }
        var = TargetVar(*stmt.var);
        const double next = ToDouble(*var) + increment;
        if (whole && std::fabs(next) < 2147483648.0) {
            *var = NarrowInteger(static_cast<long long>(next));
        } else {
            *var = Value::Double(next);
        }
    }
    return Flow::Normal;
}

Interpreter::Flow Interpreter::ExecForEach(const ForEachStmt& stmt) {
    const Value collection = Eval(*stmt.collection);
    if (!collection.IsArray()) {
        Raise(err::kNotCollection);
    }
    const ScriptArray& array = collection.Arr(); // kept alive by `collection`
    for (std::size_t i = 0; i < array.Size(); ++i) {
        Tick();
        *TargetVar(*stmt.var) = array.At(i);
        const Flow flow = ExecBlock(stmt.body);
        if (flow == Flow::ExitFor) {
            break;
        }
        if (flow != Flow::Normal) {
            return flow;
        }
    }
    return Flow::Normal;
}

Interpreter::Flow Interpreter::ExecDo(const DoStmt& stmt) {
    const auto holds = [&] {
        if (!stmt.condition) {
            return true;
        }
        const Value c = Eval(*stmt.condition);
        const bool truth = !c.IsNull() && ToBool(c);
        return stmt.until ? !truth : truth;
    };
    while (true) {
        Tick();
        if (stmt.testFirst && !holds()) {
            break;
        }
        const Flow flow = ExecBlock(stmt.body);
        if (flow == Flow::ExitDo) {
            break;
        }
        if (flow != Flow::Normal) {
            return flow;
        }
        if (!stmt.testFirst && !holds()) {
            break;
        }
    }
    return Flow::Normal;
}

void Interpreter::ExecAssign(const AssignStmt& stmt) {
    Value value = Eval(*stmt.value);
    if (stmt.isSet) {
        if (!value.IsObject()) {
            Raise(err::kObjectRequired);
        }
    } else if (value.IsObject()) {
        value = Dereference(value);
    }
    const Expr& target = *stmt.target;
    const Access access = stmt.isSet ? Access::Set : Access::Let;
    static const std::vector<ExprPtr> kNoArgs;
    switch (target.kind) {
    case ExprKind::Name: {
        const auto& name = static_cast<const NameExpr&>(target);
        if (LookupVar(name) == nullptr) {
            if (const ClassMember* member = ClassMemberOf(name)) {
                ClassAccess(*frame_->self, frame_->me, *member, kNoArgs, access, &value);
                return;
            }
            long id = 0;
            if (IDispatch* object = FindGlobalMember(name.key, &id)) {
                const Value args[] = {value};
                InvokeMember(*object, id, DISPATCH_PROPERTYPUT, args);
                return;
            }
        }
        *TargetVar(name) = std::move(value);
        return;
    }
    case ExprKind::Member: {
        const auto& member = static_cast<const MemberExpr&>(target);
        const Value object = RequireObjectValue(Eval(*member.object));
        MemberAccess(object, member.name, kNoArgs, access, &value);
        return;
    }
    case ExprKind::Call: {
        const auto& call = static_cast<const CallExpr&>(target);
        if (call.callee->kind == ExprKind::Member) {
            const auto& member = static_cast<const MemberExpr&>(*call.callee);
            const Value object = RequireObjectValue(Eval(*member.object));
            MemberAccess(object, member.name, call.args, access, &value);
            return;
        }
        if (call.callee->kind == ExprKind::Name) {
            const auto& name = static_cast<const NameExpr&>(*call.callee);
            Value* var = LookupVar(name);
            if (var != nullptr && var->IsArray()) {
                const std::vector<int> index = EvalIndexes(call.args);
                ScriptArray& array = var->MutableArr();
                array.At(array.Index(index)) = std::move(value);
                return;
            }
            if (const ClassMember* member = var == nullptr ? ClassMemberOf(name) : nullptr) {
                ClassAccess(*frame_->self, frame_->me, *member, call.args, access, &value);
                return;
            }
            IDispatch* object = nullptr;
            long id = DISPID_VALUE;
            if (var != nullptr && var->IsObject()) {
                object = RequireObjectValue(*var).Obj();
            } else if (var == nullptr) {
                object = FindGlobalMember(name.key, &id);
            }
            if (object != nullptr) {
                std::vector<Value> args = EvalArgs(call.args);
                args.push_back(std::move(value));
                InvokeMember(*object, id, DISPATCH_PROPERTYPUT, args);
                return;
            }
            Raise(var == nullptr ? err::kIllegalAssignment : err::kTypeMismatch);
        }
        Raise(err::kIllegalAssignment);
    }
    default:
        Raise(err::kIllegalAssignment);
    }
}

void Interpreter::ExecCall(const CallStmt& stmt) {
    const Expr& callee = *stmt.callee;
    switch (callee.kind) {
    case ExprKind::Name:
        CallName(static_cast<const NameExpr&>(callee), stmt.args, true);
        return;
    case ExprKind::Member: {
        const auto& member = static_cast<const MemberExpr&>(callee);
        const Value object = RequireObjectValue(Eval(*member.object));
        MemberAccess(object, member.name, stmt.args, Access::Get);
        return;
    }
    default:
        Index(Eval(callee), stmt.args);
        return;
    }
}

// Expressions.

Value Interpreter::Eval(const Expr& expr) {
    switch (expr.kind) {
    case ExprKind::Literal:
        return static_cast<const LiteralExpr&>(expr).value;
    case ExprKind::Name: {
        const auto& name = static_cast<const NameExpr&>(expr);
        if (const Value* v = LookupVar(name)) {
            return *v;
        }
        static const std::vector<ExprPtr> kNoArgs;
        return CallName(name, kNoArgs, false);
    }
    case ExprKind::Member: {
        static const std::vector<ExprPtr> kNoArgs;
        const auto& member = static_cast<const MemberExpr&>(expr);
        const Value object = RequireObjectValue(Eval(*member.object));
        return MemberAccess(object, member.name, kNoArgs, Access::Get);
    }
    case ExprKind::Call: {
        const auto& call = static_cast<const CallExpr&>(expr);
        if (call.callee->kind == ExprKind::Name) {
            return CallName(static_cast<const NameExpr&>(*call.callee), call.args, false);
        }
        if (call.callee->kind == ExprKind::Member) {
            const auto& member = static_cast<const MemberExpr&>(*call.callee);
            const Value object = RequireObjectValue(Eval(*member.object));
            return MemberAccess(object, member.name, call.args, Access::Get);
        }
        return Index(Eval(*call.callee), call.args);
    }
    case ExprKind::With: {
        const auto depth = static_cast<std::size_t>(static_cast<const WithExpr&>(expr).depth);
        if (depth >= frame_->with.size() || frame_->with[depth].IsEmpty()) {
            Raise(err::kObjectRequired);
        }
        return frame_->with[depth];
    }
    case ExprKind::Me:
        if (frame_->self == nullptr) {
            Raise(err::kObjectRequired);
        }
        return frame_->me;
    case ExprKind::New:
        return NewObject(static_cast<const NewExpr&>(expr));
    case ExprKind::Unary: {
        CheckStack();
        const auto& unary = static_cast<const UnaryExpr&>(expr);
        if (unary.op == Op::Paren) {
            return Eval(*unary.operand);
        }
        return UnaryOp(unary.op, Eval(*unary.operand));
    }
    case ExprKind::Binary: {
        CheckStack();
        const auto& binary = static_cast<const BinaryExpr&>(expr);
        Value left = Eval(*binary.left);
        return BinaryOp(binary.op, left, Eval(*binary.right));
    }
    }
    return Value();
}

std::vector<Value> Interpreter::EvalArgs(const std::vector<ExprPtr>& args) {
    std::vector<Value> values;
    values.reserve(args.size());
    for (const ExprPtr& arg : args) {
        values.push_back(Eval(*arg));
    }
    return values;
}

std::vector<int> Interpreter::EvalIndexes(const std::vector<ExprPtr>& args) {
    std::vector<int> index;
    index.reserve(args.size());
    for (const ExprPtr& arg : args) {
        index.push_back(ToLong(Eval(*arg)));
    }
    return index;
}

Value Interpreter::Index(const Value& value, const std::vector<ExprPtr>& args) {
    if (args.empty()) {
        return value;
    }
    if (value.IsArray()) {
        const std::vector<int> index = EvalIndexes(args);
        const ScriptArray& array = value.Arr();
        return array.At(array.Index(index));
    }
    if (value.IsObject()) {
        return CallDefault(value, args);
    }
    Raise(err::kTypeMismatch);
}

Value Interpreter::CallDefault(const Value& value, const std::vector<ExprPtr>& args) {
    const Value object = RequireObjectValue(value);
    const std::vector<Value> values = EvalArgs(args);
    if (ProcDef* proc = OwnProc(object)) {
        return CallProcValues(*proc, values);
    }
    return InvokeMember(*object.Obj(), DISPID_VALUE, DISPATCH_METHOD | DISPATCH_PROPERTYGET, values);
}

Value Interpreter::CallName(const NameExpr& name, const std::vector<ExprPtr>& args, bool statement) {
    if (Value* var = LookupVar(name)) {
        const bool ownResult = name.proc != nullptr && name.local == name.proc->resultSlot;
        if (statement && args.empty() && !ownResult && var->IsObject()) {
            return CallDefault(*var, args); // "f" alone calls the object f refers to
        }
        if (!(ownResult && !args.empty())) {
            return Index(*var, args);
        }
    }
    if (const ClassMember* member = ClassMemberOf(name)) {
        return ClassAccess(*frame_->self, frame_->me, *member, args, Access::Get, nullptr);
    }
    if (Symbol* symbol = LookupGlobal(name); symbol != nullptr && symbol->kind == Symbol::Kind::Proc) {
        return CallProc(*symbol->proc, args);
    }
    if (name.key == u"GETREF") {
        return GetRef(args);
    }
    if (const Builtin* builtin = FindBuiltin(name.key)) {
        if (static_cast<int>(args.size()) < builtin->minArgs ||
            static_cast<int>(args.size()) > builtin->maxArgs) {
            Raise(err::kWrongArgCount);
        }
        std::vector<Value> values = EvalArgs(args);
        return builtin->fn(random_, values);
    }
    long id = 0;
    if (IDispatch* object = FindGlobalMember(name.key, &id)) {
        const std::vector<Value> values = EvalArgs(args);
        return InvokeMember(*object, id, DISPATCH_METHOD | DISPATCH_PROPERTYGET, values);
    }
    if (optionExplicit_ || statement || !args.empty()) {
        Raise(statement || !args.empty() ? err::kTypeMismatch : err::kUndefinedVariable);
    }
    return Value();
}

Value Interpreter::CallProc(ProcDef& proc, const std::vector<ExprPtr>& args, const Value* me,
                            const Value* assigned) {
    if (args.size() + (assigned != nullptr ? 1 : 0) != proc.params.size()) {
        Raise(err::kWrongArgCount);
    }
    Frame frame;
    frame.proc = &proc;
    frame.storage.resize(proc.locals.size());
    frame.cells.resize(proc.locals.size());
    for (std::size_t i = 0; i < frame.cells.size(); ++i) {
        frame.cells[i] = &frame.storage[i];
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (proc.params[i].byRef && args[i]->kind == ExprKind::Name) {
            const auto& name = static_cast<const NameExpr&>(*args[i]);
            if (Value* var = LookupVar(name)) {
                const bool isConst =
                    name.local >= 0 && name.proc != nullptr && name.proc->isConst[name.local];
                Symbol* symbol = name.local >= 0 ? nullptr : name.global;
                if (!isConst && (symbol == nullptr || symbol->kind == Symbol::Kind::Var)) {
                    frame.cells[i] = var;
                    continue;
                }
            }
        }
        frame.storage[i] = Eval(*args[i]);
    }
    if (assigned != nullptr) {
        frame.storage[args.size()] = *assigned;
    }
    return Invoke(frame, me);
}

Value Interpreter::CallProcValues(ProcDef& proc, std::span<const Value> args, const Value* me) {
    if (args.size() != proc.params.size()) {
        Raise(err::kWrongArgCount);
    }
    Frame frame;
    frame.proc = &proc;
    frame.storage.resize(proc.locals.size());
    frame.cells.resize(proc.locals.size());
    for (std::size_t i = 0; i < frame.cells.size(); ++i) {
        frame.cells[i] = &frame.storage[i];
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        frame.storage[i] = args[i];
    }
    return Invoke(frame, me);
}

Value Interpreter::Invoke(Frame& frame, const Value* me) {
    if (callDepth_ >= limits_.maxCallDepth) {
        Fatal(err::kOutOfStack);
    }
    if (me != nullptr) {
        frame.me = *me;
        frame.self = dynamic_cast<ClassInstance*>(me->Obj());
    }
    CheckStack();
    ++callDepth_;
    Frame* saved = frame_;
    frame_ = &frame;
    try {
        ExecBlock(frame.proc->body);
    } catch (...) {
        frame_ = saved;
        --callDepth_;
        throw;
    }
    frame_ = saved;
    --callDepth_;
    if (frame.proc->isFunction && frame.proc->resultSlot >= 0) {
        return std::move(*frame.cells[frame.proc->resultSlot]);
    }
    return Value();
}

// Names.

Symbol* Interpreter::LookupGlobal(const NameExpr& name) {
    if (name.global == nullptr) {
        auto it = globals_.find(name.key);
        if (it == globals_.end()) {
            return nullptr;
        }
        name.global = &it->second;
    }
    return name.global;
}

Value* Interpreter::LookupVar(const NameExpr& name) {
    if (name.proc != nullptr) {
        if (name.local == -2) {
            auto it = name.proc->locals.find(name.key);
            name.local = it == name.proc->locals.end() ? -1 : it->second;
        }
        if (name.local >= 0 && !name.proc->isImplicit[name.local]) {
            return frame_->cells[name.local];
        }
        if (const ClassMember* member = ClassMemberOf(name)) {
            return member->field >= 0 ? &frame_->self->Field(member->field) : nullptr;
        }
    }
    if (Symbol* symbol = LookupGlobal(name)) {
        if (symbol->kind != Symbol::Kind::Proc && symbol->kind != Symbol::Kind::Class) {
            return &symbol->value;
        }
        return nullptr;
    }
    if (name.proc != nullptr && name.local >= 0) {
        // An undeclared name the procedure assigns is its own, unless a named object's member has it.
        if (IsGlobalMember(name)) {
            return nullptr;
        }
        if (optionExplicit_) {
            Raise(err::kUndefinedVariable);
        }
        return frame_->cells[name.local];
    }
    return nullptr;
}

Value* Interpreter::TargetVar(const NameExpr& name) {
    // A named constant of the language keeps its value unless the program declared the name itself.
    const auto undeclaredConstant = [&] {
        const Builtin* builtin = FindBuiltin(name.key);
        return builtin != nullptr && builtin->constant;
    };
    if (Value* var = LookupVar(name)) {
        if (name.proc != nullptr && name.local >= 0 && !name.proc->isImplicit[name.local]) {
            if (name.proc->isConst[name.local]) {
                Raise(err::kIllegalAssignment);
            }
            return var;
        }
        if (name.proc != nullptr && name.local >= 0 && undeclaredConstant()) {
            Raise(err::kIllegalAssignment);
        }
        if (name.global != nullptr && name.global->kind != Symbol::Kind::Var) {
            Raise(err::kIllegalAssignment);
        }
        return var;
    }
    if (LookupGlobal(name) != nullptr) {
        Raise(err::kIllegalAssignment); // a procedure's name
    }
    if (undeclaredConstant()) {
        Raise(err::kIllegalAssignment);
    }
    if (optionExplicit_) {
        Raise(err::kUndefinedVariable);
    }
    Symbol& symbol = globals_[name.key];
    name.global = &symbol;
    return &symbol.value;
}

bool Interpreter::IsGlobalMember(const NameExpr& name) {
    if (name.memberGeneration != memberGeneration_) {
        long id = 0;
        name.isMember = FindGlobalMember(name.key, &id) != nullptr;
        name.memberGeneration = memberGeneration_;
    }
    return name.isMember;
}

IDispatch* Interpreter::FindGlobalMember(const std::u16string& name, long* id) {
    for (const auto& object : globalMemberObjects_) {
        std::string ascii;
        for (char16_t c : name) {
            ascii.push_back(c < 0x80 ? static_cast<char>(c) : '?');
        }
        DISPID found = 0;
        if (SUCCEEDED(object->GetIDOfName(ascii, &found))) {
            *id = found;
            return object.get();
        }
    }
    return nullptr;
}

} // namespace platform::script

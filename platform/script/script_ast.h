// script_ast.h: the parsed form of a program: expressions, statements, procedures and the code block
// that AddCode parsed. Names carry a cache of what they resolved to, filled on first use.
#pragma once

#include "platform/script/script_value.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform::script {

struct ProcDef;
struct Symbol;

enum class Op {
    Add,
    Sub,
    Mul,
    Div,
    IntDiv,
    Mod,
    Pow,
    Concat,
    Eq,
    Ne,
    Lt,
    Le,
    Gt,
    Ge,
    Is,
    And,
    Or,
    Xor,
    Eqv,
    Imp,
    Neg,
    Not,
    Paren, // "(x)": the value of x, so that a variable passes by value
};

enum class ExprKind { Literal, Name, Member, Call, Unary, Binary };

struct Expr {
    explicit Expr(ExprKind k) : kind(k) {}
    virtual ~Expr() = default;
    ExprKind kind;
    int height = 1; // of the tree below, which the parser bounds (evaluating and freeing it recurse)
};
using ExprPtr = std::unique_ptr<Expr>;

struct LiteralExpr : Expr {
    explicit LiteralExpr(Value v) : Expr(ExprKind::Literal), value(std::move(v)) {}
    Value value;
};

struct NameExpr : Expr {
    NameExpr() : Expr(ExprKind::Name) {}
    std::u16string text;
    std::u16string key;
    ProcDef* proc = nullptr; // the procedure the name is used in; null at top level
    // Resolution cache: -2 not looked up yet, -1 not a declared local, else the local slot.
    mutable int local = -2;
    mutable Symbol* global = nullptr;
    // Whether a named object's global member has the name, as of a count of AddObject calls.
    mutable int memberGeneration = -1;
    mutable bool isMember = false;
};

struct MemberExpr : Expr {
    MemberExpr() : Expr(ExprKind::Member) {}
    ExprPtr object;
    std::u16string name;
};

struct CallExpr : Expr {
    CallExpr() : Expr(ExprKind::Call) {}
    ExprPtr callee;
    std::vector<ExprPtr> args;
};

struct UnaryExpr : Expr {
    UnaryExpr() : Expr(ExprKind::Unary) {}
    Op op = Op::Neg;
    ExprPtr operand;
};

struct BinaryExpr : Expr {
    BinaryExpr() : Expr(ExprKind::Binary) {}
    Op op = Op::Add;
    ExprPtr left;
    ExprPtr right;
};

enum class StmtKind { Assign, Call, Dim, ReDim, Const, If, Select, For, ForEach, Do, Exit, OnError, Erase };

struct Stmt {
    Stmt(StmtKind k, int l) : kind(k), line(l) {}
    virtual ~Stmt() = default;
    StmtKind kind;
    int line;
};
using StmtPtr = std::unique_ptr<Stmt>;
using Block = std::vector<StmtPtr>;

struct AssignStmt : Stmt {
    explicit AssignStmt(int l) : Stmt(StmtKind::Assign, l) {}
    ExprPtr target;
    ExprPtr value;
    bool isSet = false;
};

// A procedure or member called as a statement: callee args.
struct CallStmt : Stmt {
    explicit CallStmt(int l) : Stmt(StmtKind::Call, l) {}
    ExprPtr callee;
    std::vector<ExprPtr> args;
};

struct DimItem {
    std::unique_ptr<NameExpr> name;
    std::vector<ExprPtr> bounds;
    bool isArray = false; // "Dim a()" or "Dim a(n)"
};

struct DimStmt : Stmt {
    explicit DimStmt(int l) : Stmt(StmtKind::Dim, l) {}
    std::vector<DimItem> items;
};

struct ReDimStmt : Stmt {
    explicit ReDimStmt(int l) : Stmt(StmtKind::ReDim, l) {}
    bool preserve = false;
    std::vector<DimItem> items;
};

struct ConstStmt : Stmt {
    explicit ConstStmt(int l) : Stmt(StmtKind::Const, l) {}
    std::vector<std::pair<std::unique_ptr<NameExpr>, ExprPtr>> items;
};

struct IfStmt : Stmt {
    explicit IfStmt(int l) : Stmt(StmtKind::If, l) {}
    std::vector<std::pair<ExprPtr, Block>> arms;
    Block otherwise;
};

struct CaseItem {
    enum Kind { Equal, Range, Compare } kind = Equal;
    Op op = Op::Eq;
    ExprPtr a;
    ExprPtr b;
};

struct SelectStmt : Stmt {
    explicit SelectStmt(int l) : Stmt(StmtKind::Select, l) {}
    struct Case {
        std::vector<CaseItem> items;
        Block body;
    };
    ExprPtr subject;
    std::vector<Case> cases;
    Block otherwise;
};

struct ForStmt : Stmt {
    explicit ForStmt(int l) : Stmt(StmtKind::For, l) {}
    std::unique_ptr<NameExpr> var;
    ExprPtr from;
    ExprPtr to;
    ExprPtr step;
    Block body;
};

struct ForEachStmt : Stmt {
    explicit ForEachStmt(int l) : Stmt(StmtKind::ForEach, l) {}
    std::unique_ptr<NameExpr> var;
    ExprPtr collection;
    Block body;
};

struct DoStmt : Stmt {
    explicit DoStmt(int l) : Stmt(StmtKind::Do, l) {}
    bool testFirst = true;
    bool until = false;
    ExprPtr condition; // null: loop until an Exit
    Block body;
};

enum class ExitKind { Sub, Function, For, Do };

struct ExitStmt : Stmt {
    ExitStmt(int l, ExitKind w) : Stmt(StmtKind::Exit, l), which(w) {}
    ExitKind which;
};

struct OnErrorStmt : Stmt {
    OnErrorStmt(int l, bool r) : Stmt(StmtKind::OnError, l), resumeNext(r) {}
    bool resumeNext;
};

struct EraseStmt : Stmt {
    explicit EraseStmt(int l) : Stmt(StmtKind::Erase, l) {}
    std::unique_ptr<NameExpr> name;
};

struct Param {
    std::u16string key;
    bool byRef = true;
};

struct ProcDef {
    std::u16string name; // as declared
    std::u16string key;
    bool isFunction = false;
    int line = 0;
    std::vector<Param> params;
    // Local slots: the parameters first, then the function's result, then declared and then
    // implicitly assigned names.
    std::unordered_map<std::u16string, int> locals;
    std::vector<char> isConst;
    std::vector<char> isImplicit;
    int resultSlot = -1;
    Block body;
};

// One text given to AddCode.
struct CodeBlock {
    Block top;
    std::vector<std::unique_ptr<ProcDef>> procs;
    bool optionExplicit = false;
};

} // namespace platform::script

// script_ast.h: the parsed form of a program: expressions, statements, procedures and the code block
// that AddCode parsed. Names carry a cache of what they resolved to, filled on first use.
#pragma once

#include "platform/script/script_value.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform::script {

struct ClassDef;
struct ClassMember;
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

enum class ExprKind { Literal, Name, Member, Call, Unary, Binary, With, Me, New };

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
    // In a class's procedure: the class's member of that name, or null (looked up once).
    mutable bool classLooked = false;
    mutable const ClassMember* classMember = nullptr;
};

// ".name" inside With: the object of the enclosing With at this depth of the procedure.
struct WithExpr : Expr {
    explicit WithExpr(int d) : Expr(ExprKind::With), depth(d) {}
    int depth;
};

struct MeExpr : Expr {
    MeExpr() : Expr(ExprKind::Me) {}
};

struct NewExpr : Expr {
    NewExpr() : Expr(ExprKind::New) {}
    std::u16string key;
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

enum class StmtKind {
    Assign,
    Call,
    Dim,
    ReDim,
    Const,
    If,
    Select,
    For,
    ForEach,
    Do,
    Exit,
    OnError,
    Erase,
    With
};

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

struct WithStmt : Stmt {
    explicit WithStmt(int l) : Stmt(StmtKind::With, l) {}
    ExprPtr object;
    int depth = 0;
    Block body;
};

struct Param {
    std::u16string key;
    bool byRef = true;
};

enum class ProcKind { Sub, Function, Get, Let, Set };

struct ProcDef {
    std::u16string name; // as declared
    std::u16string key;
    ProcKind procKind = ProcKind::Sub;
    bool isFunction = false; // a Function or Property Get: it has a result
    bool isPublic = true;
    ClassDef* owner = nullptr; // the class whose member this is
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

// What a name means on an object of a class: a variable of the object, a Sub or Function, or the
// procedures of a property.
struct ClassMember {
    int field = -1;
    ProcDef* method = nullptr;
    ProcDef* get = nullptr;
    ProcDef* let = nullptr;
    ProcDef* set = nullptr;
    bool isPublic = true;
};

struct FieldDef {
    std::u16string key;
    std::vector<ExprPtr> bounds;
    bool isArray = false;
};

struct ClassDef {
    std::u16string name; // as declared
    std::u16string key;
    int line = 0;
    std::vector<FieldDef> fields;
    std::unordered_map<std::u16string, ClassMember> members;
    std::vector<std::unique_ptr<ProcDef>> procs;
    // Public member names in order: a host's dispatch id is the position + 1.
    std::vector<std::u16string> publicNames;
    ProcDef* defaultProc = nullptr;
    ProcDef* initialize = nullptr;
    ProcDef* terminate = nullptr;
};

// One text given to AddCode.
struct CodeBlock {
    Block top;
    std::vector<std::unique_ptr<ProcDef>> procs;
    std::vector<std::unique_ptr<ClassDef>> classes;
    bool optionExplicit = false;
};

} // namespace platform::script

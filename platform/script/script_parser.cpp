// script_parser.cpp: a recursive-descent parser over the token list.
#include "platform/script/script_parser.h"

#include "platform/script/script_error.h"
#include "platform/script/script_lexer.h"

#include <algorithm>
#include <unordered_set>

namespace platform::script {

namespace {

// Words that cannot name a variable or procedure.
const std::unordered_set<std::u16string> kReserved = {
    u"AND",   u"CALL", u"CASE",  u"CONST",  u"DIM",     u"DO",      u"EACH",  u"ELSE",     u"ELSEIF",
    u"EMPTY", u"END",  u"EQV",   u"ERASE",  u"EXIT",    u"FALSE",   u"FOR",   u"FUNCTION", u"IF",
    u"IMP",   u"IN",   u"IS",    u"LOOP",   u"MOD",     u"NEXT",    u"NOT",   u"NOTHING",  u"NULL",
    u"ON",    u"OR",   u"REDIM", u"SELECT", u"SET",     u"SUB",     u"THEN",  u"TO",       u"TRUE",
    u"UNTIL", u"WEND", u"WHILE", u"XOR",    u"PRIVATE", u"PUBLIC",  u"WITH",  u"CLASS",    u"OPTION",
    u"NEW",   u"STEP", u"GOTO",  u"RESUME", u"LET",     u"DEFAULT", u"BYVAL", u"BYREF",    u"ME"};

// Builds the syntax tree in one pass with a method per construct. Run deals out top-level items;
// ParseStatement picks a statement by its first word; ParseExpr climbs down the operator levels. A
// method starts on its construct's first token and leaves pos_ on the first token it did not use.
// Shared state tells nested calls what surrounds them: proc_, withDepth_, loops_ and
// singleLineIf_. Errors are thrown and nothing here catches them, so a failed parse yields no tree
// and the parser is not used again.
class Parser {
public:
    Parser(std::vector<Token> tokens, int maxNesting) : toks_(std::move(tokens)), maxNesting_(maxNesting) {}

    // Moves the finished block out at the end, so a Parser runs once. Classes are added to block_
    // by ParseClass itself, because it also has to search the earlier ones for a duplicate name.
    std::unique_ptr<CodeBlock> Run() {
        block_ = std::make_unique<CodeBlock>();
        while (true) {
            SkipEnds();
            if (Peek().kind == Tok::End) {
                break;
            }
            if (IsWord("OPTION")) {
                Next();
                Expect("EXPLICIT", err::kSyntax);
                block_->optionExplicit = true;
                EndOfStatement();
                continue;
            }
            if (StartsProcedure()) {
                // No owner and no place for a default mark, which makes ParseProcedure refuse
                // Property and Default at the top level.
                block_->procs.push_back(ParseProcedure(nullptr));
                continue;
            }
            if (IsWord("CLASS")) {
                ParseClass();
                continue;
            }
            block_->top.push_back(ParseStatement());
            EndOfStatement();
        }
        return std::move(block_);
    }

private:
    // Nesting guard for blocks and expressions.
    struct Nest {
        // Counts how deep the recursive methods are, so deeply nested source ends in a script
        // error and not in an exhausted native stack. If the constructor throws, the destructor
        // does not run and depth_ stays raised, but the exception ends the parse anyway.
        explicit Nest(Parser& p) : parser(p) {
            if (++parser.depth_ > parser.maxNesting_) {
                parser.Fail(err::kOutOfStack);
            }
        }
        ~Nest() { --parser.depth_; }
        Parser& parser;
    };

    // Looking past the end returns the last token, which is End, so lookahead needs no bounds
    // checks by callers. The reference points into toks_, which does not change during the parse,
    // so it stays valid after Next.
    const Token& Peek(std::size_t ahead = 0) const {
        const std::size_t i = pos_ + ahead;
        return i < toks_.size() ? toks_[i] : toks_.back();
    }
    const Token& Next() {
        const Token& t = Peek();
        // Stays on the last token instead of leaving the list, so Peek keeps answering End.
        if (pos_ < toks_.size() - 1) {
            ++pos_;
        }
        return t;
    }
    bool IsWord(const char16_t* key, std::size_t ahead = 0) const {
        const Token& t = Peek(ahead);
        return t.kind == Tok::Name && t.key == key;
    }
    bool IsWord(const char* key, std::size_t ahead = 0) const {
        const Token& t = Peek(ahead);
        // Only Name tokens can match, so the string literal "END" is not taken for the word. The
        // key is in upper case, and so must the word passed in be.
        if (t.kind != Tok::Name) {
            return false;
        }
        std::size_t i = 0;
        for (; key[i] != '\0'; ++i) {
            if (i >= t.key.size() || t.key[i] != static_cast<char16_t>(key[i])) {
                return false;
            }
        }
        // The lengths must agree as well, or "END" would also match a name such as ENDING.
        return i == t.key.size();
    }
    [[noreturn]] void Fail(int number) const {
        ScriptError error = ScriptError::Of(number);
        // Uses the line of the current token. Where the parser has already moved on, as after a
        // whole procedure, the caller has to set the line itself.
        error.line = Peek().line;
        throw error;
    }
    void Expect(const char* word, int error) {
        if (!IsWord(word)) {
            Fail(error);
        }
        Next();
    }
    void Expect(Tok kind, int error) {
        if (Peek().kind != kind) {
            Fail(error);
        }
        Next();
    }
    void SkipEnds() {
        while (Peek().kind == Tok::Newline || Peek().kind == Tok::Colon) {
            Next();
        }
    }
    bool AtStatementEnd() const {
        const Tok k = Peek().kind;
        // Else ends a statement only inside a one-line If, as in "If a Then b Else c". Elsewhere
        // it is an unexpected word.
        return k == Tok::Newline || k == Tok::Colon || k == Tok::End || (singleLineIf_ > 0 && IsWord("ELSE"));
    }
    // Only checks and consumes nothing. The separator stays for SkipEnds, and ParseLineBlock needs
    // to see whether it was a colon or a line end.
    void EndOfStatement() {
        if (!AtStatementEnd()) {
            Fail(err::kExpectedEndOfStatement);
        }
    }

    std::u16string TakeName(std::u16string* text = nullptr) {
        const Token& t = Peek();
        // Words that have meaning only in certain places, such as Property, Error, Preserve and
        // Explicit, are not in kReserved and pass as names.
        if (t.kind != Tok::Name || kReserved.count(t.key) != 0) {
            Fail(err::kExpectedIdentifier);
        }
        if (text != nullptr) {
            *text = t.text;
        }
        std::u16string key = t.key;
        Next();
        return key;
    }

    std::unique_ptr<NameExpr> MakeName(std::u16string key, std::u16string text) {
        auto name = std::make_unique<NameExpr>();
        name->key = std::move(key);
        name->text = std::move(text);
        // The slot cannot be looked up yet, since a later Dim or assignment may still add one. The
        // node therefore keeps a plain pointer to the procedure, whose locals are complete once
        // ParseProcedure ends; it is null for script-level code.
        name->proc = proc_;
        return name;
    }

    // Inside a procedure, names the code declares or assigns get local slots when it ends.
    void Declare(const std::u16string& key, bool isConst = false) {
        if (proc_ == nullptr) {
            return;
        }
        // During the body, locals holds just the parameters and the function's own name, so this
        // rejects a Dim that repeats one of those as well as a second Dim of the same name.
        if (proc_->locals.count(key) != 0 || !declared_.insert(key).second) {
            Fail(err::kNameRedefined);
        }
        declaredOrder_.push_back({key, isConst});
    }
    void NoteAssigned(const Expr& target) {
        // Only a plain name can create a variable by assignment. "a(1) = 2" and "a.b = 2" have
        // other node kinds and leave the list alone.
        if (proc_ != nullptr && target.kind == ExprKind::Name) {
            const auto& key = static_cast<const NameExpr&>(target).key;
            if (assigned_.insert(key).second) {
                assignedOrder_.push_back(key);
            }
        }
    }

    // Looks ahead without consuming, so "Public x" can still be read as a variable. "Private
    // Default Sub" passes here and is refused by ParseProcedure.
    bool StartsProcedure() const {
        std::size_t i = 0;
        if (IsWord("PUBLIC") || IsWord("PRIVATE")) {
            ++i;
            if (IsWord("DEFAULT", i)) {
                ++i;
            }
        }
        return IsWord("SUB", i) || IsWord("FUNCTION", i) || IsWord("PROPERTY", i);
    }

    // A Sub, Function or (in a class) Property Get, Let or Set.
    std::unique_ptr<ProcDef> ParseProcedure(ClassDef* owner, bool* isDefault = nullptr) {
        auto def = std::make_unique<ProcDef>();
        def->owner = owner;
        if (IsWord("PUBLIC") || IsWord("PRIVATE")) {
            def->isPublic = IsWord("PUBLIC");
            Next();
            if (IsWord("DEFAULT")) {
                // Default is accepted only after Public, and only where the caller passed a place
                // to record it, which means inside a class.
                if (!def->isPublic || isDefault == nullptr) {
                    Fail(err::kSyntax);
                }
                *isDefault = true;
                Next();
            }
        }
        def->line = Peek().line;
        const char* ending = "SUB";
        int endError = err::kExpectedSub;
        if (IsWord("PROPERTY")) {
            if (owner == nullptr) {
                Fail(err::kSyntax);
            }
            Next();
            ending = "PROPERTY";
            endError = err::kExpectedProperty;
            // Set is a provisional answer for any other word; the next check rejects the words
            // that are none of the three.
            def->procKind = IsWord("GET") ? ProcKind::Get : IsWord("LET") ? ProcKind::Let : ProcKind::Set;
            if (!IsWord("GET") && !IsWord("LET") && !IsWord("SET")) {
                Fail(err::kSyntax);
            }
        } else if (IsWord("FUNCTION")) {
            def->procKind = ProcKind::Function;
            ending = "FUNCTION";
            endError = err::kExpectedFunction;
        }
        // A Property Get returns a value through its own name, just as a Function does.
        def->isFunction = def->procKind == ProcKind::Function || def->procKind == ProcKind::Get;
        Next();
        def->key = TakeName(&def->name);
        // Set before the parameters and the body are read, because MakeName, Declare, NoteAssigned
        // and the Exit checks depend on it.
        proc_ = def.get();
        const int outerWith = withDepth_;
        // With blocks are numbered from 0 in each procedure; the outer count comes back after the
        // body.
        withDepth_ = 0;
        // These four lists describe one procedure at a time. They can be shared because ParseBlock
        // refuses a procedure inside another.
        declared_.clear();
        declaredOrder_.clear();
        assigned_.clear();
        assignedOrder_.clear();
        if (Peek().kind == Tok::LParen) {
            Next();
            while (Peek().kind != Tok::RParen) {
                Param param;
                if (IsWord("BYVAL")) {
                    param.byRef = false;
                    Next();
                } else if (IsWord("BYREF")) {
                    Next();
                }
                param.key = TakeName();
                // Empty brackets after a parameter name are accepted and leave no mark on the
                // parameter.
                if (Peek().kind == Tok::LParen) {
                    Next();
                    Expect(Tok::RParen, err::kExpectedRParen);
                }
                for (const Param& p : def->params) {
                    if (p.key == param.key) {
                        Fail(err::kNameRedefined);
                    }
                }
                def->params.push_back(param);
                if (Peek().kind != Tok::Comma) {
                    break;
                }
                Next();
            }
            Expect(Tok::RParen, err::kExpectedRParen);
        }
        for (std::size_t i = 0; i < def->params.size(); ++i) {
            def->locals[def->params[i].key] = static_cast<int>(i);
        }
        // The result gets the slot after the parameters, and assigning to the function's name
        // fills it. A parameter with the same name keeps its slot and no result slot is made.
        if (def->isFunction && def->locals.count(def->key) == 0) {
            def->resultSlot = static_cast<int>(def->params.size());
            def->locals[def->key] = def->resultSlot;
        }
        // The assigned value arrives as a parameter, so Let and Set cannot do without one.
        if ((def->procKind == ProcKind::Let || def->procKind == ProcKind::Set) && def->params.empty()) {
            Fail(err::kSyntax);
        }
        EndOfStatement();
        def->body = ParseBlock();
        // ParseBlock stops at any closing word, so the two checks here make sure it was this
        // procedure's own ending.
        Expect("END", endError);
        Expect(ending, endError);
        EndOfStatement();
        withDepth_ = outerWith;
        const auto slotCount = [&] { return static_cast<int>(def->locals.size()); };
        // isConst and isImplicit run parallel to the slots. They start with the parameters and the
        // result, and each name added below must push one entry to both, or the flags would shift
        // against the slots.
        def->isConst.assign(def->locals.size(), 0);
        def->isImplicit.assign(def->locals.size(), 0);
        for (const auto& [key, isConst] : declaredOrder_) {
            if (def->locals.count(key) == 0) {
                // Since C++17 the right side of an assignment is evaluated first, so slotCount()
                // sees the map before the key is inserted. With three locals present the new one
                // gets slot 3, not 4.
                def->locals[key] = slotCount();
                def->isConst.push_back(isConst ? 1 : 0);
                def->isImplicit.push_back(0);
            }
        }
        // Runs after the declared names, so a variable assigned above its own Dim counts as
        // declared. Only names without a Dim, a parameter or a result slot are marked implicit.
        for (const auto& key : assignedOrder_) {
            if (def->locals.count(key) == 0) {
                def->locals[key] = slotCount();
                def->isConst.push_back(0);
                def->isImplicit.push_back(1);
            }
        }
        // Back to script level: until the next procedure, Declare and NoteAssigned do nothing.
        proc_ = nullptr;
        return def;
    }

    // Class name ... End Class: variables (Dim, Public, Private, with array bounds) and procedures.
    void ParseClass() {
        auto cls = std::make_unique<ClassDef>();
        cls->line = Peek().line;
        Next();
        cls->key = TakeName(&cls->name);
        EndOfStatement();
        const auto member = [&](const std::u16string& key, bool isPublic) -> ClassMember& {
            auto [it, added] = cls->members.try_emplace(key);
            // Visibility is fixed by the first declaration of a name. A Property Let that follows
            // a Public Property Get therefore does not change the entry, and the name is listed in
            // publicNames once.
            if (added) {
                it->second.isPublic = isPublic;
                if (isPublic) {
                    cls->publicNames.push_back(key);
                }
            }
            return it->second;
        };
        while (true) {
            SkipEnds();
            // Both words are tested before either is consumed. An End followed by another word is
            // not the class's end and fails as an unexpected statement below.
            if (IsWord("END") && IsWord("CLASS", 1)) {
                Next();
                Next();
                break;
            }
            if (Peek().kind == Tok::End) {
                Fail(err::kExpectedClass);
            }
            if (StartsProcedure()) {
                bool isDefault = false;
                std::unique_ptr<ProcDef> def = ParseProcedure(cls.get(), &isDefault);
                ClassMember& m = member(def->key, def->isPublic);
                ProcDef** slot = def->procKind == ProcKind::Get   ? &m.get
                                 : def->procKind == ProcKind::Let ? &m.let
                                 : def->procKind == ProcKind::Set ? &m.set
                                                                  : &m.method;
                // Get, Let and Set may share one name, each once. A method or a field needs its
                // name for itself, which the next test enforces.
                const bool isProperty = def->procKind != ProcKind::Sub && def->procKind != ProcKind::Function;
                if (*slot != nullptr || m.field >= 0 ||
                    (isProperty ? m.method != nullptr : (m.get || m.let || m.set))) {
                    ScriptError error = ScriptError::Of(err::kNameRedefined);
                    // The parser already stands behind the procedure's End, so the line is taken
                    // from its header.
                    error.line = def->line;
                    throw error;
                }
                *slot = def.get();
                if (isDefault) {
                    // A class has one default at most, and it must be something that can be called
                    // or read: a Get, a Function or a Sub.
                    if (cls->defaultProc != nullptr || def->procKind == ProcKind::Let ||
                        def->procKind == ProcKind::Set) {
                        Fail(err::kSyntax);
                    }
                    cls->defaultProc = def.get();
                }
                // Only a parameterless Sub takes the two special roles. With parameters, or as a
                // Function, the same name is an ordinary member.
                if (def->procKind == ProcKind::Sub && def->params.empty()) {
                    if (def->key == u"CLASS_INITIALIZE") {
                        cls->initialize = def.get();
                    } else if (def->key == u"CLASS_TERMINATE") {
                        cls->terminate = def.get();
                    }
                }
                // Moving the unique_ptr does not move the procedure itself, so the pointers stored
                // in the member table and in defaultProc stay valid.
                cls->procs.push_back(std::move(def));
                continue;
            }
            if (!IsWord("DIM") && !IsWord("PUBLIC") && !IsWord("PRIVATE")) {
                Fail(err::kExpectedStatement);
            }
            // Dim inside a class declares a public field, the same as Public.
            const bool isPublic = !IsWord("PRIVATE");
            Next();
            std::vector<DimItem> items;
            // proc_ is null here, so Declare does not look for duplicates; the member table below
            // does.
            ParseDimItems(items, false);
            EndOfStatement();
            for (DimItem& item : items) {
                ClassMember& m = member(item.name->key, isPublic);
                if (m.field >= 0 || m.method || m.get || m.let || m.set) {
                    Fail(err::kNameRedefined);
                }
                // The member refers to its field by position, so fields must keep the order in
                // which they were added.
                m.field = static_cast<int>(cls->fields.size());
                FieldDef field;
                field.key = item.name->key;
                field.bounds = std::move(item.bounds);
                field.isArray = item.isArray;
                cls->fields.push_back(std::move(field));
            }
        }
        EndOfStatement();
        // Compared by upper-case key, so names that differ only in case clash. The error names the
        // line of the class header, which the parser has long passed.
        for (const auto& other : block_->classes) {
            if (other->key == cls->key) {
                ScriptError error = ScriptError::Of(err::kNameRedefined);
                error.line = cls->line;
                throw error;
            }
        }
        block_->classes.push_back(std::move(cls));
    }

    // Statements up to (not including) a line that starts with a word ending the block.
    Block ParseBlock() {
        Nest nest(*this);
        Block block;
        while (true) {
            SkipEnds();
            const Token& t = Peek();
            // Running out of text is not reported here. The caller's Expect fails next and names
            // the word that is missing.
            if (t.kind == Tok::End) {
                return block;
            }
            // Ends at a closing word of any construct, not only the one that opened the block;
            // whether it fits is for the caller to check. A Loop in a For body thus fails as a
            // missing Next.
            if (t.kind == Tok::Name &&
                (t.key == u"END" || t.key == u"ELSE" || t.key == u"ELSEIF" || t.key == u"CASE" ||
                 t.key == u"LOOP" || t.key == u"NEXT" || t.key == u"WEND")) {
                return block;
            }
            if (StartsProcedure()) {
                Fail(err::kSyntax);
            }
            block.push_back(ParseStatement());
            EndOfStatement();
        }
    }

    // Leaves the statement's end unread, so the same code serves blocks and one-line If parts,
    // which treat separators differently.
    StmtPtr ParseStatement() {
        Nest nest(*this);
        const Token& t = Peek();
        const int line = t.line;
        if (t.kind == Tok::Dot && withDepth_ > 0) {
            return ParseAssignOrCall(line);
        }
        if (t.kind != Tok::Name) {
            Fail(err::kExpectedStatement);
        }
        // A reference into toks_, so it still holds the first word after Next has moved on.
        const std::u16string& key = t.key;
        if (key == u"WITH") {
            Next();
            auto stmt = std::make_unique<WithStmt>(line);
            // Read before withDepth_ goes up, so a leading dot in the object means the enclosing
            // With. In "With a" around "With .b", the inner object is a.b.
            stmt->object = ParseExpr();
            EndOfStatement();
            // The outermost With gets depth 0, the one inside it 1. ParsePrimary gives a leading
            // dot the same number, withDepth_ - 1.
            stmt->depth = withDepth_++;
            stmt->body = ParseBlock();
            --withDepth_;
            Expect("END", err::kExpectedEnd);
            Expect("WITH", err::kExpectedWith);
            return stmt;
        }
        // Must come before the Dim case, which would try to read Const as a variable name.
        if ((key == u"PUBLIC" || key == u"PRIVATE") && proc_ == nullptr && IsWord("CONST", 1)) {
            Next(); // a constant of the program is visible everywhere either way
            return ParseStatement();
        }
        if (key == u"STOP") {
            Next(); // a breakpoint for a debugger; there is none
            // A DimStmt without items fills the place of the statement.
            return std::make_unique<DimStmt>(line);
        }
        // Public and Private declare variables at script level only. Inside a procedure they reach
        // ParsePrimary, which rejects them as reserved words.
        if (key == u"DIM" || ((key == u"PUBLIC" || key == u"PRIVATE") && proc_ == nullptr)) {
            Next();
            auto stmt = std::make_unique<DimStmt>(line);
            ParseDimItems(stmt->items, false);
            return stmt;
        }
        if (key == u"REDIM") {
            Next();
            auto stmt = std::make_unique<ReDimStmt>(line);
            if (IsWord("PRESERVE")) {
                stmt->preserve = true;
                Next();
            }
            ParseDimItems(stmt->items, true);
            return stmt;
        }
        if (key == u"CONST") {
            Next();
            auto stmt = std::make_unique<ConstStmt>(line);
            // The comma is consumed at the top of each further round, so the loop condition only
            // needs to look at it. ParseDimItems and ParseSelect use the same pattern.
            do {
                if (Peek().kind == Tok::Comma) {
                    Next();
                }
                std::u16string text;
                std::u16string name = TakeName(&text);
                Declare(name, true);
                Expect(Tok::Eq, err::kExpectedEquals);
                stmt->items.emplace_back(MakeName(name, text), ParseExpr());
            } while (Peek().kind == Tok::Comma);
            return stmt;
        }
        if (key == u"IF") {
            return ParseIf();
        }
        if (key == u"SELECT") {
            return ParseSelect();
        }
        if (key == u"FOR") {
            return ParseFor();
        }
        if (key == u"DO") {
            return ParseDo();
        }
        if (key == u"WHILE") {
            Next();
            // While shares the node of Do While. doDepth is not raised, so Exit Do inside it is
            // valid only if a real Do surrounds it.
            auto stmt = std::make_unique<DoStmt>(line);
            stmt->condition = ParseExpr();
            EndOfStatement();
            stmt->body = ParseBlock();
            Expect("WEND", err::kExpectedWend);
            return stmt;
        }
        if (key == u"EXIT") {
            Next();
            // Each form is accepted only where its target exists: the kind of the current
            // procedure, or a loop counted in loops_. Exit Property uses the same kind as Exit
            // Sub.
            ExitKind which = ExitKind::Sub;
            if (IsWord("SUB") && proc_ != nullptr && proc_->procKind == ProcKind::Sub) {
                which = ExitKind::Sub;
            } else if (IsWord("FUNCTION") && proc_ != nullptr && proc_->procKind == ProcKind::Function) {
                which = ExitKind::Function;
            } else if (IsWord("PROPERTY") && proc_ != nullptr && proc_->procKind != ProcKind::Sub &&
                       proc_->procKind != ProcKind::Function) {
                which = ExitKind::Sub;
            } else if (IsWord("FOR") && loops_.forDepth > 0) {
                which = ExitKind::For;
            } else if (IsWord("DO") && loops_.doDepth > 0) {
                which = ExitKind::Do;
            } else {
                Fail(err::kInvalidExit);
            }
            Next();
            return std::make_unique<ExitStmt>(line, which);
        }
        if (key == u"ON") {
            Next();
            Expect("ERROR", err::kSyntax);
            if (IsWord("RESUME")) {
                Next();
                Expect("NEXT", err::kSyntax);
                return std::make_unique<OnErrorStmt>(line, true);
            }
            Expect("GOTO", err::kSyntax);
            // Only the number 0 may follow GoTo; labels are not part of the language.
            if (Peek().kind != Tok::Number || Peek().number.Int() != 0) {
                Fail(err::kSyntax);
            }
            Next();
            return std::make_unique<OnErrorStmt>(line, false);
        }
        if (key == u"ERASE") {
            Next();
            auto stmt = std::make_unique<EraseStmt>(line);
            std::u16string text;
            std::u16string name = TakeName(&text);
            stmt->name = MakeName(name, text);
            return stmt;
        }
        if (key == u"SET") {
            Next();
            auto stmt = std::make_unique<AssignStmt>(line);
            stmt->isSet = true;
            // ParsePostfix stops before "=", which ParseExpr would take as a comparison.
            stmt->target = ParsePostfix();
            NoteAssigned(*stmt->target);
            Expect(Tok::Eq, err::kExpectedEquals);
            stmt->value = ParseExpr();
            return stmt;
        }
        if (key == u"CALL") {
            Next();
            ExprPtr target = ParsePostfix();
            auto stmt = std::make_unique<CallStmt>(line);
            if (target->kind == ExprKind::Call) {
                // Call needs brackets around its arguments, so the parsed call is taken apart into
                // callee and arguments. Unlike the form without Call, a single variable is not
                // wrapped in Paren.
                auto* call = static_cast<CallExpr*>(target.get());
                stmt->callee = std::move(call->callee);
                stmt->args = std::move(call->args);
            } else {
                stmt->callee = std::move(target);
            }
            return stmt;
        }
        if (key == u"LET") {
            Next();
        }
        return ParseAssignOrCall(line);
    }

    StmtPtr ParseAssignOrCall(int line) {
        // Reads no operators, so the first "=" is still there to mark an assignment. In "a = b =
        // c" the second one is read by ParseExpr and compares b with c.
        ExprPtr target = ParsePostfix();
        if (Peek().kind == Tok::Eq) {
            Next();
            auto stmt = std::make_unique<AssignStmt>(line);
            NoteAssigned(*target);
            stmt->target = std::move(target);
            stmt->value = ParseExpr();
            return stmt;
        }
        auto stmt = std::make_unique<CallStmt>(line);
        if (target->kind == ExprKind::Call && Peek().kind == Tok::Comma) {
            // "f (a), b": the brackets belonged to the first argument.
            auto* call = static_cast<CallExpr*>(target.get());
            // "f (a, b), c" cannot be explained that way, since two values in brackets are no
            // single argument.
            if (call->args.size() != 1) {
                Fail(err::kExpectedEndOfStatement);
            }
            stmt->callee = std::move(call->callee);
            stmt->args.push_back(std::move(call->args[0]));
            while (Peek().kind == Tok::Comma) {
                Next();
                stmt->args.push_back(ParseArg());
            }
            return stmt;
        }
        if (target->kind == ExprKind::Call) {
            auto* call = static_cast<CallExpr*>(target.get());
            stmt->callee = std::move(call->callee);
            stmt->args = std::move(call->args);
            if (stmt->args.size() == 1 && stmt->args[0]->kind == ExprKind::Name) {
                // "f (v)" and "f(v)" without Call pass v by value.
                stmt->args[0] = Unary(Op::Paren, std::move(stmt->args[0]));
            }
            return stmt;
        }
        stmt->callee = std::move(target);
        // The form without brackets, "f a, b". With nothing left in the statement it is a call
        // without arguments.
        if (!AtStatementEnd()) {
            stmt->args.push_back(ParseArg());
            while (Peek().kind == Tok::Comma) {
                Next();
                stmt->args.push_back(ParseArg());
            }
        }
        return stmt;
    }

    void ParseDimItems(std::vector<DimItem>& items, bool redim) {
        do {
            if (Peek().kind == Tok::Comma) {
                Next();
            }
            DimItem item;
            std::u16string text;
            std::u16string key = TakeName(&text);
            // Dim introduces a name and must not repeat one. ReDim may name an existing array, so
            // a name not known so far is only noted as assigned and gets an implicit slot later.
            if (!redim) {
                Declare(key);
            } else if (proc_ != nullptr && !declared_.count(key) && proc_->locals.count(key) == 0 &&
                       assigned_.insert(key).second) {
                assignedOrder_.push_back(key);
            }
            item.name = MakeName(key, text);
            if (Peek().kind == Tok::LParen) {
                item.isArray = true;
                Next();
                if (Peek().kind != Tok::RParen) {
                    item.bounds.push_back(ParseExpr());
                    while (Peek().kind == Tok::Comma) {
                        Next();
                        item.bounds.push_back(ParseExpr());
                    }
                }
                Expect(Tok::RParen, err::kExpectedRParen);
            }
            // "Dim a()" is a valid array without bounds, but ReDim has to say how large the array
            // becomes.
            if (redim && item.bounds.empty()) {
                Fail(err::kExpectedLParen);
            }
            items.push_back(std::move(item));
        } while (Peek().kind == Tok::Comma);
    }

    // Statements of a one-line If part, up to the line's end or its Else.
    Block ParseLineBlock() {
        Block block;
        // A counter rather than a flag, because one-line Ifs can stand inside each other.
        ++singleLineIf_;
        while (true) {
            block.push_back(ParseStatement());
            EndOfStatement();
            if (Peek().kind == Tok::Colon) {
                Next();
                // A colon may be the last thing on the line or stand before Else. In "If a Then b
                // : c Else d" the first round takes b, the second c, and Else stays for ParseIf.
                if (Peek().kind == Tok::Newline || Peek().kind == Tok::End || IsWord("ELSE")) {
                    break;
                }
                continue;
            }
            break;
        }
        --singleLineIf_;
        return block;
    }

    StmtPtr ParseIf() {
        auto stmt = std::make_unique<IfStmt>(Peek().line);
        Next();
        ExprPtr condition = ParseExpr();
        Expect("THEN", err::kExpectedThen);
        // What follows Then picks the form: a statement on the same line makes it a one-line If,
        // while a line end or a colon opens a block that needs End If.
        if (Peek().kind != Tok::Newline && Peek().kind != Tok::Colon && Peek().kind != Tok::End) {
            stmt->arms.emplace_back(std::move(condition), ParseLineBlock());
            if (IsWord("ELSE")) {
                Next();
                stmt->otherwise = ParseLineBlock();
            }
            if (IsWord("END") && IsWord("IF", 1)) {
                Next();
                Next();
            }
            return stmt;
        }
        stmt->arms.emplace_back(std::move(condition), ParseBlock());
        while (true) {
            if (IsWord("ELSEIF")) {
                Next();
                ExprPtr c = ParseExpr();
                Expect("THEN", err::kExpectedThen);
                // "ElseIf c Then x" may have its first statements on the same line and go on
                // below. Both parts are joined into one arm, in source order.
                if (Peek().kind != Tok::Newline && Peek().kind != Tok::Colon) {
                    Block line = ParseLineBlock();
                    Block rest = ParseBlock();
                    for (auto& s : rest) {
                        line.push_back(std::move(s));
                    }
                    stmt->arms.emplace_back(std::move(c), std::move(line));
                } else {
                    stmt->arms.emplace_back(std::move(c), ParseBlock());
                }
                continue;
            }
            if (IsWord("ELSE")) {
                Next();
                stmt->otherwise = ParseBlock();
            }
            // Nothing but End If may come after the Else part, so a later ElseIf fails at the
            // check below.
            break;
        }
        Expect("END", err::kExpectedEnd);
        Expect("IF", err::kExpectedIf);
        return stmt;
    }

    StmtPtr ParseSelect() {
        auto stmt = std::make_unique<SelectStmt>(Peek().line);
        Next();
        Expect("CASE", err::kExpectedCase);
        stmt->subject = ParseExpr();
        EndOfStatement();
        // Only blank lines may stand between the header and the first Case; any other statement
        // ends at the check for End.
        SkipEnds();
        bool sawElse = false;
        while (IsWord("CASE")) {
            Next();
            if (IsWord("ELSE")) {
                // Case Else may appear once and must be last; a Case after it is refused as well.
                if (sawElse) {
                    Fail(err::kSyntax);
                }
                sawElse = true;
                Next();
                stmt->otherwise = ParseBlock();
                continue;
            }
            if (sawElse) {
                Fail(err::kSyntax);
            }
            SelectStmt::Case c;
            do {
                if (Peek().kind == Tok::Comma) {
                    Next();
                }
                CaseItem item;
                // "Case Is > 5" stores the operator and its right side. "Case 1 To 5" stores both
                // limits, and a plain value keeps the item's initial kind.
                if (IsWord("IS")) {
                    Next();
                    item.kind = CaseItem::Compare;
                    item.op = ComparisonOp(Next().kind);
                    item.a = ParseExpr();
                } else {
                    item.a = ParseExpr();
                    if (IsWord("TO")) {
                        Next();
                        item.kind = CaseItem::Range;
                        item.b = ParseExpr();
                    }
                }
                c.items.push_back(std::move(item));
            } while (Peek().kind == Tok::Comma);
            // Stops at the next Case or at End, so the body of one case never runs into the next.
            c.body = ParseBlock();
            stmt->cases.push_back(std::move(c));
        }
        Expect("END", err::kExpectedEnd);
        Expect("SELECT", err::kExpectedSelect);
        return stmt;
    }

    Op ComparisonOp(Tok kind) const {
        switch (kind) {
        case Tok::Eq:
            return Op::Eq;
        case Tok::Ne:
            return Op::Ne;
        case Tok::Lt:
            return Op::Lt;
        case Tok::Le:
            return Op::Le;
        case Tok::Gt:
            return Op::Gt;
        case Tok::Ge:
            return Op::Ge;
        default:
            Fail(err::kSyntax);
        }
    }

    StmtPtr ParseFor() {
        const int line = Peek().line;
        Next();
        if (IsWord("EACH")) {
            Next();
            auto stmt = std::make_unique<ForEachStmt>(line);
            std::u16string text;
            std::u16string key = TakeName(&text);
            stmt->var = MakeName(key, text);
            // The loop variable counts as assigned, so inside a procedure an undeclared one gets a
            // local slot.
            NoteAssigned(*stmt->var);
            Expect("IN", err::kSyntax);
            stmt->collection = ParseExpr();
            EndOfStatement();
            // Raised for the body only, so that Exit For is valid there and nowhere in the header.
            ++loops_.forDepth;
            stmt->body = ParseBlock();
            --loops_.forDepth;
            Expect("NEXT", err::kExpectedNext);
            return stmt;
        }
        auto stmt = std::make_unique<ForStmt>(line);
        std::u16string text;
        std::u16string key = TakeName(&text);
        stmt->var = MakeName(key, text);
        NoteAssigned(*stmt->var);
        Expect(Tok::Eq, err::kExpectedEquals);
        stmt->from = ParseExpr();
        Expect("TO", err::kExpectedTo);
        stmt->to = ParseExpr();
        // Without Step the pointer stays null, which tells an omitted step from a written one.
        if (IsWord("STEP")) {
            Next();
            stmt->step = ParseExpr();
        }
        EndOfStatement();
        ++loops_.forDepth;
        stmt->body = ParseBlock();
        --loops_.forDepth;
        Expect("NEXT", err::kExpectedNext);
        // The name after Next is optional but must be the loop's own variable. Else is let through
        // because the loop may stand in a one-line If.
        if (Peek().kind == Tok::Name && !IsWord("ELSE")) {
            if (TakeName() != key) {
                Fail(err::kSyntax);
            }
        }
        return stmt;
    }

    // The condition may stand after Do or after Loop, or be left out, in which case it stays null.
    StmtPtr ParseDo() {
        auto stmt = std::make_unique<DoStmt>(Peek().line);
        Next();
        if (IsWord("WHILE") || IsWord("UNTIL")) {
            stmt->until = IsWord("UNTIL");
            Next();
            stmt->condition = ParseExpr();
        }
        EndOfStatement();
        ++loops_.doDepth;
        stmt->body = ParseBlock();
        --loops_.doDepth;
        Expect("LOOP", err::kExpectedLoop);
        if (IsWord("WHILE") || IsWord("UNTIL")) {
            // A condition at both ends is refused; otherwise the second would silently replace the
            // first.
            if (stmt->condition) {
                Fail(err::kExpectedEndOfStatement);
            }
            stmt->testFirst = false;
            stmt->until = IsWord("UNTIL");
            Next();
            stmt->condition = ParseExpr();
        }
        return stmt;
    }

    // Expressions, lowest precedence first.
    // A chain such as 1+1+1+... grows without nesting brackets: its height is bounded as well.
    void Grow(Expr& e, int below) {
        e.height = below + 1;
        if (e.height > 4 * maxNesting_) {
            Fail(err::kOutOfStack);
        }
    }

    ExprPtr Binary(Op op, ExprPtr left, ExprPtr right) {
        auto e = std::make_unique<BinaryExpr>();
        // The heights must be read before the operands are moved, which leaves both pointers null.
        Grow(*e, std::max(left->height, right->height));
        e->op = op;
        e->left = std::move(left);
        e->right = std::move(right);
        return e;
    }
    ExprPtr Unary(Op op, ExprPtr operand) {
        auto e = std::make_unique<UnaryExpr>();
        Grow(*e, operand->height);
        e->op = op;
        e->operand = std::move(operand);
        return e;
    }

    // An argument; an omitted one (as in "MsgBox text, , title") passes Empty.
    ExprPtr ParseArg() {
        if (Peek().kind == Tok::Comma || Peek().kind == Tok::RParen || AtStatementEnd()) {
            return std::make_unique<LiteralExpr>(Value());
        }
        return ParseExpr();
    }

    // Each method below reads its operands with the next tighter one, from Imp down to the postfix
    // forms. The loops fold to the left, so 10 - 3 - 2 is (10 - 3) - 2 = 5. The Nest guard here
    // also covers brackets and arguments, which come back through this method.
    ExprPtr ParseExpr() {
        Nest nest(*this);
        return ParseImp();
    }
    ExprPtr ParseImp() {
        ExprPtr left = ParseEqv();
        while (IsWord("IMP")) {
            Next();
            left = Binary(Op::Imp, std::move(left), ParseEqv());
        }
        return left;
    }
    ExprPtr ParseEqv() {
        ExprPtr left = ParseXor();
        while (IsWord("EQV")) {
            Next();
            left = Binary(Op::Eqv, std::move(left), ParseXor());
        }
        return left;
    }
    ExprPtr ParseXor() {
        ExprPtr left = ParseOr();
        while (IsWord("XOR")) {
            Next();
            left = Binary(Op::Xor, std::move(left), ParseOr());
        }
        return left;
    }
    ExprPtr ParseOr() {
        ExprPtr left = ParseAnd();
        while (IsWord("OR")) {
            Next();
            left = Binary(Op::Or, std::move(left), ParseAnd());
        }
        return left;
    }
    ExprPtr ParseAnd() {
        ExprPtr left = ParseNot();
        while (IsWord("AND")) {
            Next();
            left = Binary(Op::And, std::move(left), ParseNot());
        }
        return left;
    }
    // Not binds looser than the comparisons: "Not a = b" means Not (a = b). It calls itself for
    // "Not Not a" without passing ParseExpr, so it needs its own guard.
    ExprPtr ParseNot() {
        if (IsWord("NOT")) {
            Nest nest(*this);
            Next();
            return Unary(Op::Not, ParseNot());
        }
        return ParseCompare();
    }
    ExprPtr ParseCompare() {
        ExprPtr left = ParseConcat();
        // Comparisons chain to the left: "a < b < c" compares the result of a < b with c. Is has
        // the same level as the signs.
        while (true) {
            Op op;
            switch (Peek().kind) {
            case Tok::Eq:
            case Tok::Ne:
            case Tok::Lt:
            case Tok::Le:
            case Tok::Gt:
            case Tok::Ge:
                op = ComparisonOp(Peek().kind);
                break;
            default:
                if (!IsWord("IS")) {
                    return left;
                }
                op = Op::Is;
                break;
            }
            Next();
            left = Binary(op, std::move(left), ParseConcat());
        }
    }
    // Looser than plus and minus, so "a" & 1 + 2 joins the text with 3.
    ExprPtr ParseConcat() {
        ExprPtr left = ParseAdd();
        while (Peek().kind == Tok::Amp) {
            Next();
            left = Binary(Op::Concat, std::move(left), ParseAdd());
        }
        return left;
    }
    ExprPtr ParseAdd() {
        ExprPtr left = ParseMod();
        while (Peek().kind == Tok::Plus || Peek().kind == Tok::Minus) {
            const Op op = Next().kind == Tok::Plus ? Op::Add : Op::Sub;
            left = Binary(op, std::move(left), ParseMod());
        }
        return left;
    }
    ExprPtr ParseMod() {
        ExprPtr left = ParseIntDiv();
        while (IsWord("MOD")) {
            Next();
            left = Binary(Op::Mod, std::move(left), ParseIntDiv());
        }
        return left;
    }
    ExprPtr ParseIntDiv() {
        ExprPtr left = ParseMul();
        while (Peek().kind == Tok::Backslash) {
            Next();
            left = Binary(Op::IntDiv, std::move(left), ParseMul());
        }
        return left;
    }
    ExprPtr ParseMul() {
        ExprPtr left = ParseUnary();
        while (Peek().kind == Tok::Star || Peek().kind == Tok::Slash) {
            const Op op = Next().kind == Tok::Star ? Op::Mul : Op::Div;
            left = Binary(op, std::move(left), ParseUnary());
        }
        return left;
    }
    // A sign binds looser than the power: -2 ^ 2 is -(2 ^ 2) = -4. A plus sign leaves no node.
    ExprPtr ParseUnary() {
        if (Peek().kind == Tok::Minus || Peek().kind == Tok::Plus) {
            Nest nest(*this);
            const bool negate = Next().kind == Tok::Minus;
            ExprPtr operand = ParseUnary();
            return negate ? Unary(Op::Neg, std::move(operand)) : std::move(operand);
        }
        return ParsePow();
    }
    ExprPtr ParsePow() {
        ExprPtr left = ParsePostfix();
        // Powers group to the left, so 2 ^ 3 ^ 2 is 8 ^ 2 = 64.
        while (Peek().kind == Tok::Caret) {
            Next();
            ExprPtr right;
            // A sign directly after the caret has to be read here, because ParsePostfix does not
            // accept one; this makes 2 ^ -1 possible.
            if (Peek().kind == Tok::Minus || Peek().kind == Tok::Plus) {
                right = ParseUnary();
            } else {
                right = ParsePostfix();
            }
            left = Binary(Op::Pow, std::move(left), std::move(right));
        }
        return left;
    }

    ExprPtr ParsePostfix() {
        Nest nest(*this);
        ExprPtr e = ParsePrimary();
        // Inside With, "f .x" passes .x to f; the dot of a With expression's own ".name" may follow a blank.
        bool withDot = e->kind == ExprKind::With;
        while (true) {
            // In a With block, a dot after a blank is left unread, so "f .x" returns f alone and
            // .x becomes its argument. Outside With there is no such reading and the blank does
            // not matter. withDot lets only the first dot of a leading ".name" through.
            if (Peek().kind == Tok::Dot && (withDot || !Peek().spaced || withDepth_ == 0)) {
                withDot = false;
                Next();
                const Token& t = Peek();
                // TakeName is not used, so reserved words are allowed as member names: x.Next and
                // x.End are valid.
                if (t.kind != Tok::Name) {
                    Fail(err::kExpectedIdentifier);
                }
                auto member = std::make_unique<MemberExpr>();
                Grow(*member, e->height);
                member->object = std::move(e);
                member->name = t.text;
                Next();
                e = std::move(member);
            } else if (Peek().kind == Tok::LParen) {
                Next();
                // Calls and array elements look alike in the source, so "a(1)" becomes a CallExpr
                // in both cases.
                auto call = std::make_unique<CallExpr>();
                int below = e->height;
                call->callee = std::move(e);
                if (Peek().kind != Tok::RParen) {
                    call->args.push_back(ParseArg());
                    while (Peek().kind == Tok::Comma) {
                        Next();
                        call->args.push_back(ParseArg());
                    }
                }
                // The height of a call is set by its tallest part, so a long chain inside an
                // argument counts too.
                for (const ExprPtr& arg : call->args) {
                    below = std::max(below, arg->height);
                }
                Grow(*call, below);
                Expect(Tok::RParen, err::kExpectedRParen);
                e = std::move(call);
            } else {
                return e;
            }
        }
    }

    ExprPtr ParsePrimary() {
        const Token& t = Peek();
        switch (t.kind) {
        case Tok::Number: {
            auto e = std::make_unique<LiteralExpr>(t.number);
            Next();
            return e;
        }
        case Tok::String: {
            auto e = std::make_unique<LiteralExpr>(Value::String(t.text));
            Next();
            return e;
        }
        case Tok::LParen: {
            Next();
            // Brackets only steer the grouping; the inner expression is returned without a node of
            // its own.
            ExprPtr e = ParseExpr();
            Expect(Tok::RParen, err::kExpectedRParen);
            return e;
        }
        case Tok::Dot:
            // A leading dot needs an open With. The node gets the number of the innermost one,
            // which matches the depth stored in its WithStmt.
            if (withDepth_ == 0) {
                Fail(err::kSyntax);
            }
            // The dot stays: the caller reads ".name" as a member of the With object.
            return std::make_unique<WithExpr>(withDepth_ - 1);
        case Tok::Name: {
            if (t.key == u"ME") {
                Next();
                return std::make_unique<MeExpr>();
            }
            if (t.key == u"NEW") {
                Next();
                auto e = std::make_unique<NewExpr>();
                e->key = TakeName();
                return e;
            }
            if (t.key == u"TRUE" || t.key == u"FALSE") {
                auto e = std::make_unique<LiteralExpr>(Value::Boolean(t.key == u"TRUE"));
                Next();
                return e;
            }
            if (t.key == u"EMPTY" || t.key == u"NULL" || t.key == u"NOTHING") {
                auto e = std::make_unique<LiteralExpr>(t.key == u"EMPTY"  ? Value()
                                                       : t.key == u"NULL" ? Value::Null()
                                                                          : Value::Nothing());
                Next();
                return e;
            }
            // Reserved words that cannot start an expression are stopped here, so the error is a
            // syntax error and not the missing identifier TakeName would report.
            if (kReserved.count(t.key) != 0) {
                Fail(err::kSyntax);
            }
            std::u16string text;
            std::u16string key = TakeName(&text);
            return MakeName(std::move(key), std::move(text));
        }
        default:
            Fail(err::kSyntax);
        }
    }

    struct LoopDepth {
        int forDepth = 0;
        int doDepth = 0;
    };

    std::vector<Token> toks_;
    std::size_t pos_ = 0;
    int maxNesting_;
    int depth_ = 0;
    int singleLineIf_ = 0;
    int withDepth_ = 0;
    LoopDepth loops_;
    // Not owning: ParseProcedure holds the definition and clears this pointer before it hands the
    // definition on.
    ProcDef* proc_ = nullptr;
    std::unique_ptr<CodeBlock> block_;
    // Each set answers whether a name was seen, and the vector beside it keeps the source order,
    // so slot numbers do not depend on hashing.
    std::unordered_set<std::u16string> declared_;
    std::vector<std::pair<std::u16string, bool>> declaredOrder_;
    std::unordered_set<std::u16string> assigned_;
    std::vector<std::u16string> assignedOrder_;
};

} // namespace

// The whole text is tokenized before parsing starts, so a bad character on the last line is
// reported ahead of a syntax error on the first.
std::unique_ptr<CodeBlock> Parse(const std::u16string& source, int maxNesting) {
    return Parser(Tokenize(source), maxNesting).Run();
}

} // namespace platform::script

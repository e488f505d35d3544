/*
 * Compiles script text into a Program in two passes. The Lexer splits the text into tokens with
 * line numbers, and the Parser walks those tokens into a tree of DECLARE, SET, IF and SQL
 * statements. Each SQL fragment (a statement, a SET expression or an IF condition) first goes
 * through StatementNames, which collects that fragment's column and alias names. The Translator
 * then emits SQLite text with "?" placeholders and a matching list of bindings. Variables are
 * added to the Program as their DECLAREs are parsed, so translation binds only names declared
 * earlier in the text.
 */
#include "contactdb/ScriptParser_p.h"

#include "base/Errors.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSet>

#include <optional>

using namespace Qt::StringLiterals;

namespace Db::Internal {

namespace {

// Parse errors use the same detail form as run errors, "script line N: cause", but with a
// different translated message.
[[noreturn]] void syntaxError(int line, const QString &what)
{
    throw EOrvDatabaseError(
        QCoreApplication::translate("Db::ScriptInterpreter", "Chybný SQL skript (řádek %1).").arg(line),
        u"script line %1: %2"_s.arg(line).arg(what));
}

// Words start with a letter or underscore and continue with letters, digits or underscores, so
// "cID_2" is one word and "2x" is not a word.
bool isWordStart(QChar c)
{
    return c.isLetter() || c == u'_';
}
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// --- Lexer ---------------------------------------------------------------------------------

class Lexer
{
public:
    explicit Lexer(const QString &text)
        : m_text(text)
    {
    }

    // Lexes until only blanks and comments remain, so an empty or comment-only script gives no
    // tokens.
    QList<Token> run()
    {
        QList<Token> tokens;
        while (skipBlankAndComments())
            tokens << next();
        return tokens;
    }

private:
    // Lookahead past the end returns a null QChar, so checks such as at(m_pos + 1) never index out
    // of range.
    QChar at(qsizetype i) const { return i < m_text.size() ? m_text.at(i) : QChar(); }

    bool skipBlankAndComments()
    {
        while (m_pos < m_text.size()) {
            const QChar c = m_text.at(m_pos);
            // Lines are counted here and also inside block comments and quotes, so each token
            // carries the line it starts on.
            if (c == u'\n') {
                ++m_line;
                ++m_pos;
            } else if (c.isSpace()) {
                ++m_pos;
            } else if (c == u'-' && at(m_pos + 1) == u'-') {
                while (m_pos < m_text.size() && m_text.at(m_pos) != u'\n')
                    ++m_pos;
            } else if (c == u'/' && at(m_pos + 1) == u'*') {
                // An unterminated block comment is reported at the line where it opened, not at
                // the end of the text.
                const int startLine = m_line;
                m_pos += 2;
                while (m_pos < m_text.size() && !(m_text.at(m_pos) == u'*' && at(m_pos + 1) == u'/')) {
                    if (m_text.at(m_pos) == u'\n')
                        ++m_line;
                    ++m_pos;
                }
                if (m_pos >= m_text.size())
                    syntaxError(startLine, u"unterminated comment"_s);
                m_pos += 2;
            } else {
                return true;
            }
        }
        return false;
    }

    // Starts at the opening quote and returns the unescaped content, so 'it''s' gives it's and
    // "a""b" gives a"b. A missing closing quote is reported at the line where the quote opened.
    QString quoted(QChar quote, const char *what)
    {
        const int startLine = m_line;
        QString value;
        ++m_pos;
        for (;;) {
            if (m_pos >= m_text.size())
                syntaxError(startLine, u"unterminated %1"_s.arg(QLatin1StringView(what)));
            const QChar c = m_text.at(m_pos++);
            if (c == quote) {
                if (at(m_pos) != quote)
                    return value;
                ++m_pos; // doubled quote stands for one
            } else if (c == u'\n') {
                ++m_line;
            }
            value += c;
        }
    }

    Token next()
    {
        const int line = m_line;
        const qsizetype start = m_pos;
        // Called only after skipBlankAndComments found a non-blank character, so m_pos is in
        // range.
        const QChar c = m_text.at(m_pos);
        if (c == u'\'')
            return {TokenKind::String, quoted(c, "string literal"), line};
        if (c == u'"')
            return {TokenKind::QuotedName, quoted(c, "quoted name"), line};
        if (isWordStart(c)) {
            while (m_pos < m_text.size() && isWordChar(m_text.at(m_pos)))
                ++m_pos;
            return {TokenKind::Word, m_text.mid(start, m_pos - start), line};
        }
        // Accepts forms such as 12, .5, 1.5 and 2e-3. The exponent is taken only when a digit
        // follows it, so in "1e" the "e" stays attached and the number is rejected below, as is
        // "12abc".
        if (c.isDigit() || (c == u'.' && at(m_pos + 1).isDigit())) {
            while (at(m_pos).isDigit())
                ++m_pos;
            if (at(m_pos) == u'.') {
                ++m_pos;
                while (at(m_pos).isDigit())
                    ++m_pos;
            }
            if ((at(m_pos) == u'e' || at(m_pos) == u'E')
                && (at(m_pos + 1).isDigit()
                    || ((at(m_pos + 1) == u'+' || at(m_pos + 1) == u'-') && at(m_pos + 2).isDigit()))) {
                m_pos += 2;
                while (at(m_pos).isDigit())
                    ++m_pos;
            }
            if (isWordChar(at(m_pos)))
                syntaxError(line, u"malformed number"_s);
            return {TokenKind::Number, m_text.mid(start, m_pos - start), line};
        }
        // ":name" yields a NamedParam holding the name without its colon. A colon not followed by
        // a word start falls through to the final error.
        if (c == u':' && isWordStart(at(m_pos + 1))) {
            ++m_pos;
            while (m_pos < m_text.size() && isWordChar(m_text.at(m_pos)))
                ++m_pos;
            return {TokenKind::NamedParam, m_text.mid(start + 1, m_pos - start - 1), line};
        }
        // The token holds only the digits, so "@12" gives "12". "@1x" is rejected so it cannot
        // pass as @1 followed by a word.
        if (c == u'@' && at(m_pos + 1).isDigit()) {
            ++m_pos;
            while (at(m_pos).isDigit())
                ++m_pos;
            if (isWordChar(at(m_pos)))
                syntaxError(line, u"malformed positional value \"%1\""_s.arg(m_text.mid(start, m_pos - start + 1)));
            return {TokenKind::Positional, m_text.mid(start + 1, m_pos - start - 1), line};
        }
        // Two-character operators are tried before single ones, so "<=" is not lexed as "<" then
        // "=".
        static const QStringList twoChar = {u"||"_s, u"<="_s, u">="_s, u"<>"_s, u"!="_s, u"=="_s};
        const QString pair = m_text.mid(m_pos, 2);
        if (twoChar.contains(pair)) {
            m_pos += 2;
            return {TokenKind::Symbol, pair, line};
        }
        static const QString singles = u"(),;=<>+-*/%.&|~"_s;
        if (singles.contains(c)) {
            ++m_pos;
            return {TokenKind::Symbol, QString(c), line};
        }
        // Characters outside these sets, "?" among them, are errors. As a result, the only "?" in
        // translated text are the ones the Translator adds together with a binding.
        syntaxError(line, u"unexpected character \"%1\""_s.arg(c));
    }

    const QString &m_text;
    qsizetype m_pos = 0;
    int m_line = 1;
};

// --- Parser --------------------------------------------------------------------------------

bool isWord(const Token &token, QLatin1StringView word)
{
    // Keywords match case-insensitively, while symbols must match exactly.
    return token.kind == TokenKind::Word && token.text.compare(word, Qt::CaseInsensitive) == 0;
}

bool isSymbol(const Token &token, QLatin1StringView symbol)
{
    return token.kind == TokenKind::Symbol && token.text == symbol;
}

// The lexer stored the literal unescaped, so its quotes are doubled again here: it's becomes
// 'it''s'.
QString quoteLiteral(const QString &text)
{
    QString copy = text;
    return u'\'' + copy.replace(u'\'', u"''"_s) + u'\'';
}

// Same as quoteLiteral for double-quoted names, so a quoted name keeps its exact spelling and
// case.
QString quoteName(const QString &text)
{
    QString copy = text;
    return u'"' + copy.replace(u'"', u"\"\""_s) + u'"';
}

// A string literal that is exactly '@n' stands for positional value n as text, when
// positional values are given. No other literal is searched for "@": an address such as
// 'user@12.cz' is text as written.
std::optional<int> placeholderIndex(const Token &token, bool replaceInLiterals)
{
    // The whole literal must be "@" followed by digits, so '@0 ' or 'a@0' stays text.
    static const QRegularExpression placeholder(u"^@([0-9]+)$"_s);
    if (!replaceInLiterals || token.kind != TokenKind::String)
        return std::nullopt;
    const QRegularExpressionMatch match = placeholder.match(token.text);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const int index = match.captured(1).toInt(&ok);
    // Digits too large for an int, such as '@99999999999', fail toInt and are a syntax error.
    if (!ok)
        syntaxError(token.line, u"bad positional value \"%1\""_s.arg(token.text));
    return index;
}

int variableSlotOf(const std::vector<Variable> &variables, const QString &name)
{
    // Names match case-insensitively; -1 means there is no such variable.
    for (size_t i = 0; i < variables.size(); ++i) {
        if (variables[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

// The names one statement gives to columns and aliases: the columns of every table it
// names (after FROM, JOIN, UPDATE, INTO), its table aliases and the names after AS. A bare
// word among them means that column or alias, even where a script variable has the same
// name, as SQL scoping has it.
class StatementNames
{
public:
    // Scans every token of the statement, subqueries included, so a name from any nesting level
    // shadows variables throughout that statement.
    StatementNames(const QList<Token> &tokens, const ColumnCatalog &catalog)
    {
        for (qsizetype i = 0; i < tokens.size(); ++i) {
            const Token &token = tokens.at(i);
            // After AS, any non-clause word or quoted name is taken as an alias; for example,
            // "COUNT(*) AS cnt" adds CNT.
            if (isWord(token, "AS"_L1) && i + 1 < tokens.size() && isName(tokens.at(i + 1)))
                m_names.insert(tokens.at(i + 1).text.toUpper());
            else if (isWord(token, "FROM"_L1) || isWord(token, "JOIN"_L1) || isWord(token, "UPDATE"_L1)
                     || isWord(token, "INTO"_L1))
                readTables(tokens, i + 1, isWord(token, "FROM"_L1), catalog);
        }
    }

    bool contains(const QString &name) const { return m_names.contains(name.toUpper()); }

private:
    static bool isName(const Token &token)
    {
        // Clause keywords are excluded so that "FROM t WHERE" does not take WHERE as the alias of
        // t.
        return token.kind == TokenKind::QuotedName || (token.kind == TokenKind::Word && !isClauseWord(token));
    }

    static bool isClauseWord(const Token &token)
    {
        static const QSet<QString> words = {u"WHERE"_s,  u"GROUP"_s,     u"ORDER"_s,  u"HAVING"_s,    u"LIMIT"_s,
                                            u"UNION"_s,  u"INTERSECT"_s, u"EXCEPT"_s, u"JOIN"_s,      u"INNER"_s,
                                            u"LEFT"_s,   u"RIGHT"_s,     u"FULL"_s,   u"CROSS"_s,     u"NATURAL"_s,
                                            u"OUTER"_s,  u"ON"_s,        u"USING"_s,  u"SET"_s,       u"VALUES"_s,
                                            u"SELECT"_s, u"DEFAULT"_s,   u"WINDOW"_s, u"RETURNING"_s, u"AS"_s};
        return token.kind == TokenKind::Word && words.contains(token.text.toUpper());
    }

    // table [[AS] alias] [, table [[AS] alias]] … (the list only after FROM)
    void readTables(const QList<Token> &tokens, qsizetype i, bool list, const ColumnCatalog &catalog)
    {
        // For "FROM contacts c, groups g WHERE …" this adds the columns of contacts, C, the
        // columns of groups and G, then stops at WHERE. After JOIN, UPDATE or INTO only one table
        // is read, and a "(" ends the scan at once.
        while (i < tokens.size() && isName(tokens.at(i))) {
            // Without a catalog only aliases and AS names are gathered, so a bare word that
            // matches a variable is bound as that variable.
            if (catalog) {
                for (const QString &column : catalog(tokens.at(i).text))
                    m_names.insert(column.toUpper());
            }
            ++i;
            if (i < tokens.size() && isWord(tokens.at(i), "AS"_L1))
                ++i;
            if (i < tokens.size() && isName(tokens.at(i)))
                m_names.insert(tokens.at(i++).text.toUpper());
            if (!list || i >= tokens.size() || !isSymbol(tokens.at(i), ","_L1))
                return;
            ++i;
        }
    }

    QSet<QString> m_names;
};

// Turns the tokens of one statement into SQLite text. Variables, parameters, positional
// values and CURRENT_TIMESTAMP become "?" with a binding. TOP n limits its own SELECT: it
// becomes LIMIT n at the end of that SELECT, and a SELECT that is one part of a UNION (or
// INTERSECT, EXCEPT) is wrapped, "SELECT * FROM (… LIMIT n)", so that the limit does not
// reach the whole compound.
class Translator
{
public:
    Translator(const QList<Token> &tokens, const std::vector<Variable> &variables, StatementNames names,
               bool replaceInLiterals)
        : m_tokens(tokens)
        , m_variables(variables)
        , m_names(std::move(names))
        , m_replaceInLiterals(replaceInLiterals)
    {
    }

    // prefix and suffix wrap the translated tokens, for example "SELECT (" and ")" around an IF
    // condition. The last level is closed before the suffix, so a pending LIMIT lands inside the
    // wrapping.
    SqlText run(const QString &prefix, const QString &suffix)
    {
        m_out.text = prefix;
        // Level zero stands for the text outside any parenthesis.
        m_levels = {Level{}};
        // token returns the last index it consumed, so the loop's ++i moves past every token
        // already taken.
        for (qsizetype i = 0; i < m_tokens.size(); ++i)
            i = token(i);
        endLevel();
        m_out.text += suffix;
        return std::move(m_out);
    }

private:
    // The SELECT being translated at one depth of parentheses.
    struct Level
    {
        qsizetype armStart = -1; // where its current SELECT begins in the text
        QString limit;           // TOP of that SELECT, not yet placed
        bool compound = false;   // a UNION, INTERSECT or EXCEPT has been seen
    };

    // A space separates pieces, except after "(" or "." or when glue is set. This gives "t.a",
    // "f(x)" and "a, b" rather than "t . a" or "a , b".
    void append(const QString &piece, bool glue = false)
    {
        QString &sql = m_out.text;
        if (!glue && !sql.isEmpty() && !sql.endsWith(u'(') && !sql.endsWith(u'.'))
            sql += u' ';
        sql += piece;
    }

    // Each "?" is paired with the binding appended at the same moment, which keeps placeholder
    // order and binding order equal.
    void bindHere(Binding binding)
    {
        append(u"?"_s);
        m_out.bindings.append(std::move(binding));
    }

    // The current SELECT ends: its TOP becomes its LIMIT, wrapped in a subquery when the
    // SELECT is one part of a compound.
    void closeArm(bool partOfCompound)
    {
        // "SELECT TOP 1 a FROM t UNION SELECT b FROM u" becomes "SELECT * FROM (SELECT a FROM t
        // LIMIT 1) UNION SELECT b FROM u". A lone "SELECT TOP 5 a FROM t ORDER BY a" becomes "…
        // ORDER BY a LIMIT 5".
        Level &level = m_levels.last();
        if (level.limit.isEmpty())
            return;
        if (partOfCompound) {
            m_out.text.insert(level.armStart, u"SELECT * FROM ("_s);
            append(u"LIMIT "_s + level.limit + u")"_s);
        } else {
            append(u"LIMIT "_s + level.limit);
        }
        // Clearing the limit makes any later closeArm call for this arm do nothing.
        level.limit.clear();
    }

    // Runs at each ")" and at the end of the text. The arm is wrapped only when its level has
    // already seen a compound operator.
    void endLevel() { closeArm(m_levels.last().compound); }

    qsizetype select(qsizetype i)
    {
        append(m_tokens.at(i).text);
        // armStart points at the SELECT keyword itself, after any separating space, so the wrapper
        // is inserted directly before it.
        m_levels.last().armStart = m_out.text.size() - m_tokens.at(i).text.size();
        qsizetype j = i + 1;
        // Only SELECT, then optionally DISTINCT or ALL, then TOP n is recognised, in that order.
        // TOP must be followed by a number token, so "TOP (5)" is an error.
        if (j < m_tokens.size() && (isWord(m_tokens.at(j), "DISTINCT"_L1) || isWord(m_tokens.at(j), "ALL"_L1)))
            append(m_tokens.at(j++).text);
        if (j < m_tokens.size() && isWord(m_tokens.at(j), "TOP"_L1)) {
            if (j + 1 >= m_tokens.size() || m_tokens.at(j + 1).kind != TokenKind::Number)
                syntaxError(m_tokens.at(j).line, u"number expected after TOP"_s);
            m_levels.last().limit = m_tokens.at(j + 1).text;
            j += 2;
        }
        // Returns the index of the last token taken, such as the "10" of "SELECT DISTINCT TOP 10",
        // so neither TOP nor its count reaches the output.
        return j - 1;
    }

    void word(qsizetype i)
    {
        const Token &token = m_tokens.at(i);
        const Token *previous = i > 0 ? &m_tokens.at(i - 1) : nullptr;
        const Token *following = i + 1 < m_tokens.size() ? &m_tokens.at(i + 1) : nullptr;
        const bool afterDot = previous && isSymbol(*previous, "."_L1);
        // A compound operator ends the current arm, and its TOP is wrapped before the operator is
        // written. An ORDER BY after a compound also ends the last arm, so that arm's LIMIT stays
        // inside its own wrapper.
        if (isWord(token, "UNION"_L1) || isWord(token, "INTERSECT"_L1) || isWord(token, "EXCEPT"_L1)) {
            closeArm(true);
            m_levels.last().compound = true;
        } else if (isWord(token, "ORDER"_L1) && m_levels.last().compound) {
            closeArm(true); // the ORDER BY of the whole compound follows
        }
        // A word next to "." is a qualifier or qualified name, and a word before "(" is a call.
        // Neither is ever taken as a variable, as in "c.cID" or "count(x)".
        const bool qualified = afterDot || (following && isSymbol(*following, "."_L1));
        const bool called = following && isSymbol(*following, "("_L1);
        // CURRENT_TIMESTAMP becomes a binding, so it takes the run's single timestamp text instead
        // of being evaluated by SQLite.
        if (!qualified && isWord(token, "CURRENT_TIMESTAMP"_L1)) {
            bindHere({Binding::Kind::Now, 0, {}});
            return;
        }
        // A bare word becomes a variable only when the statement does not name it as a column or
        // alias. With a variable cID and a table column cID, "WHERE cID = 1" keeps the column.
        if (!qualified && !called && !m_names.contains(token.text)) {
            const int slot = variableSlotOf(m_variables, token.text);
            if (slot >= 0) {
                bindHere({Binding::Kind::Variable, slot, {}});
                return;
            }
        }
        // Keywords, columns and unknown words pass through unchanged; SQLite judges unknown words
        // when the statement is prepared.
        append(token.text, afterDot);
    }

    // Translates the token at i (and those it takes with it); returns the last one used.
    qsizetype token(qsizetype i)
    {
        const Token &token = m_tokens.at(i);
        const bool afterDot = i > 0 && isSymbol(m_tokens.at(i - 1), "."_L1);
        switch (token.kind) {
        case TokenKind::Word:
            if (isWord(token, "SELECT"_L1))
                return select(i);
            word(i);
            break;
        case TokenKind::QuotedName:
            append(quoteName(token.text), afterDot);
            break;
        case TokenKind::String:
            if (const std::optional<int> index = placeholderIndex(token, m_replaceInLiterals))
                bindHere({Binding::Kind::PositionalText, *index, {}});
            else
                append(quoteLiteral(token.text));
            break;
        case TokenKind::Number:
            append(token.text);
            break;
        case TokenKind::NamedParam:
            bindHere({Binding::Kind::Named, 0, token.text});
            break;
        case TokenKind::Positional:
            bindHere({Binding::Kind::PositionalBare, token.text.toInt(), {}});
            break;
        case TokenKind::Symbol:
            // Each "(" opens a level, so a TOP inside a subquery becomes a LIMIT before its own
            // ")". For example, "EXISTS(SELECT TOP 1 x FROM t)" gives "EXISTS(SELECT x FROM t
            // LIMIT 1)".
            if (token.text == u"("_s) {
                append(token.text);
                m_levels.append(Level{});
            } else if (token.text == u")"_s) {
                endLevel();
                // The outermost level is never removed.
                if (m_levels.size() > 1)
                    m_levels.removeLast();
                append(token.text, true);
            } else {
                // Dots and commas attach to the text before them.
                append(token.text, token.text == u"."_s || token.text == u","_s);
            }
            break;
        }
        return i;
    }

    const QList<Token> &m_tokens;
    const std::vector<Variable> &m_variables;
    StatementNames m_names;
    bool m_replaceInLiterals;
    SqlText m_out;
    QList<Level> m_levels;
};

class Parser
{
public:
    Parser(QList<Token> tokens, bool replaceInLiterals, ColumnCatalog catalog)
        : m_tokens(std::move(tokens))
        , m_replaceInLiterals(replaceInLiterals)
        , m_catalog(std::move(catalog))
    {
    }

    // The body is parsed with an ifLine of zero, which makes ELSE, ELSEIF or END at top level an
    // error.
    Program run()
    {
        m_program.body = block({});
        return std::move(m_program);
    }

private:
    bool atEnd() const { return m_pos >= m_tokens.size(); }
    const Token &peek(int ahead = 0) const { return m_tokens.at(m_pos + ahead); }
    bool has(int ahead) const { return m_pos + ahead < m_tokens.size(); }
    int lineHere() const { return atEnd() ? (m_tokens.isEmpty() ? 1 : m_tokens.last().line) : peek().line; }

    // A statement inside IF may end at ELSE/ELSEIF/END IF when its ";" is missing.
    bool isBranchEnd(const Token &token) const
    {
        // Branch keywords end a statement only while an IF is open. Outside IF, these words stay
        // in the statement text or raise the "without IF" error.
        return m_ifDepth > 0
               && (isWord(token, "ELSE"_L1) || isWord(token, "ELSEIF"_L1)
                   || (isWord(token, "END"_L1) && has(1) && isWord(peek(1), "IF"_L1)));
    }

    Block block(int ifLine)
    {
        Block statements;
        for (;;) {
            // ifLine is the line of the enclosing IF or branch; running out of tokens inside an IF
            // reports that line.
            if (atEnd()) {
                if (ifLine > 0)
                    syntaxError(ifLine, u"unterminated IF (no END IF)"_s);
                return statements;
            }
            const Token &token = peek();
            // Stray or repeated ";" are skipped, so ";;" makes no empty statement.
            if (isSymbol(token, ";"_L1)) {
                ++m_pos;
                continue;
            }
            if (isWord(token, "ELSE"_L1) || isWord(token, "ELSEIF"_L1) || isWord(token, "END"_L1)) {
                if (ifLine > 0)
                    return statements;
                syntaxError(token.line, u"%1 without IF"_s.arg(token.text.toUpper()));
            }
            // Counts every statement at any depth; run uses the count to skip the transaction for
            // a lone read.
            ++m_program.statementCount;
            if (isWord(token, "DECLARE"_L1))
                statements.push_back(declare());
            else if (isWord(token, "SET"_L1))
                statements.push_back(set());
            else if (isWord(token, "IF"_L1))
                statements.push_back(ifStatement());
            else
                statements.push_back(sqlStatement());
        }
    }

    void endStatement()
    {
        // The ";" may be left out at the end of the script, or before ELSE, ELSEIF or END IF
        // inside an open IF.
        if (atEnd() || isBranchEnd(peek()))
            return;
        if (!isSymbol(peek(), ";"_L1))
            syntaxError(peek().line, u"\";\" expected before \"%1\""_s.arg(peek().text));
        ++m_pos;
    }

    static VariableType typeOf(const QString &word)
    {
        // Type names match case-insensitively. Unknown names, such as BLOB, give Other, whose
        // values run stores unconverted.
        const QString upper = word.toUpper();
        if (upper == u"INTEGER"_s || upper == u"INT"_s || upper == u"SMALLINT"_s || upper == u"BIGINT"_s
            || upper == u"AUTOINC"_s)
            return VariableType::Integer;
        if (upper == u"TIMESTAMP"_s || upper == u"DATETIME"_s || upper == u"DATE"_s || upper == u"TIME"_s)
            return VariableType::Timestamp;
        if (upper == u"VARCHAR"_s || upper == u"CHAR"_s || upper == u"NVARCHAR"_s || upper == u"NCHAR"_s
            || upper == u"TEXT"_s || upper == u"STRING"_s)
            return VariableType::Text;
        if (upper == u"FLOAT"_s || upper == u"DOUBLE"_s || upper == u"REAL"_s || upper == u"NUMERIC"_s
            || upper == u"DECIMAL"_s || upper == u"MONEY"_s)
            return VariableType::Float;
        if (upper == u"BOOLEAN"_s || upper == u"BOOL"_s)
            return VariableType::Boolean;
        return VariableType::Other;
    }

    // DECLARE a INTEGER; DECLARE a, b INTEGER; DECLARE a INTEGER, b TIMESTAMP
    Statement declare()
    {
        Statement statement;
        statement.kind = Statement::Kind::Declare;
        statement.line = peek().line;
        ++m_pos;
        QStringList pending;
        // Names gather in pending until a type word arrives. So "a, b INTEGER" gives both the same
        // type, while in "a INTEGER, b TIMESTAMP" the comma after the type starts a new group.
        for (;;) {
            if (atEnd() || peek().kind != TokenKind::Word)
                syntaxError(lineHere(), u"variable name expected after DECLARE"_s);
            pending << peek().text;
            ++m_pos;
            if (!atEnd() && isSymbol(peek(), ","_L1)) {
                ++m_pos;
                continue;
            }
            if (atEnd() || peek().kind != TokenKind::Word)
                syntaxError(lineHere(), u"type expected for variable %1"_s.arg(pending.last()));
            const VariableType type = typeOf(peek().text);
            ++m_pos;
            // Type arguments are skipped up to the first ")", commas included; their values are
            // not used.
            if (!atEnd() && isSymbol(peek(), "("_L1)) { // VARCHAR(60), NUMERIC(10, 2)
                while (!atEnd() && !isSymbol(peek(), ")"_L1))
                    ++m_pos;
                if (atEnd())
                    syntaxError(statement.line, u"unterminated type in DECLARE"_s);
                ++m_pos;
            }
            for (const QString &name : std::as_const(pending)) {
                // Names must be unique across the whole script, case-insensitively, even in
                // separate branches. Each new variable takes the next slot in declaration order.
                if (variableSlot(name) >= 0)
                    syntaxError(statement.line, u"variable %1 declared twice"_s.arg(name));
                statement.variables << int(m_program.variables.size());
                m_program.variables.push_back({name, type});
            }
            pending.clear();
            if (!atEnd() && isSymbol(peek(), ","_L1)) {
                ++m_pos;
                continue;
            }
            break;
        }
        endStatement();
        return statement;
    }

    int variableSlot(const QString &name) const { return variableSlotOf(m_program.variables, name); }

    // Tokens of one expression or statement: up to ";" at depth 0, the end, or (inside IF)
    // a branch keyword; `stopWord` also ends it at depth 0 (THEN of a condition).
    QList<Token> collect(QLatin1StringView stopWord = {})
    {
        // depth counts parentheses and caseDepth counts CASE…END pairs, and stop tokens count only
        // outside both. So the THEN and ELSE in "IF CASE WHEN a = 1 THEN 1 ELSE 0 END = 1 THEN"
        // stay in the condition until the final THEN.
        QList<Token> tokens;
        int depth = 0;
        int caseDepth = 0;
        while (!atEnd()) {
            const Token &token = peek();
            if (depth == 0 && caseDepth == 0) {
                if (isSymbol(token, ";"_L1) || isBranchEnd(token))
                    break;
                if (!stopWord.isEmpty() && isWord(token, stopWord))
                    break;
            }
            if (isSymbol(token, "("_L1))
                ++depth;
            else if (isSymbol(token, ")"_L1) && --depth < 0)
                syntaxError(token.line, u"unbalanced \")\""_s);
            else if (isWord(token, "CASE"_L1))
                ++caseDepth;
            else if (isWord(token, "END"_L1) && caseDepth > 0)
                --caseDepth;
            tokens << token;
            ++m_pos;
        }
        // A "(" that is never closed is reported at the expression's first line. A stray ")" was
        // already rejected when it appeared.
        if (depth > 0)
            syntaxError(tokens.isEmpty() ? lineHere() : tokens.first().line, u"unbalanced \"(\""_s);
        return tokens;
    }

    Statement set()
    {
        Statement statement;
        statement.kind = Statement::Kind::Set;
        statement.line = peek().line;
        ++m_pos;
        if (atEnd() || peek().kind != TokenKind::Word)
            syntaxError(statement.line, u"variable name expected after SET"_s);
        // The target must be declared earlier in the text, because slots exist only for DECLAREs
        // already parsed.
        const int slot = variableSlot(peek().text);
        if (slot < 0)
            syntaxError(statement.line, u"unknown variable %1"_s.arg(peek().text));
        statement.variables << slot;
        ++m_pos;
        if (atEnd() || !isSymbol(peek(), "="_L1))
            syntaxError(statement.line, u"\"=\" expected after SET %1"_s.arg(m_program.variables[slot].name));
        ++m_pos;
        QList<Token> expression = collect();
        if (expression.isEmpty())
            syntaxError(statement.line, u"value expected after SET %1 ="_s.arg(m_program.variables[slot].name));
        endStatement();

        // A single-token value is evaluated without SQLite; anything else is translated into a
        // one-value SELECT.
        if (expression.size() == 1 && simpleValue(expression.first(), statement))
            return statement;
        // An expression that begins with SELECT gets extra parentheses, so "SET n = SELECT
        // COUNT(*) FROM t" gives "SELECT ((SELECT COUNT(*) FROM t))". Other expressions give
        // "SELECT (n + 1)", with n bound.
        const bool bareSelect = isWord(expression.first(), "SELECT"_L1);
        statement.sql = translate(expression, bareSelect ? u"SELECT (("_s : u"SELECT ("_s,
                                  bareSelect ? u"))"_s : u")"_s);
        return statement;
    }

    // A value that needs no SQL: a literal, a variable, a parameter, CURRENT_TIMESTAMP.
    bool simpleValue(const Token &token, Statement &statement)
    {
        switch (token.kind) {
        // Integer text stays an integer and any other number falls back to a double: 42 gives 42,
        // while 1.5 and 1e3 give 1.5 and 1000.0.
        case TokenKind::Number: {
            bool ok = false;
            const qlonglong integer = token.text.toLongLong(&ok);
            statement.literal = ok ? QVariant(integer) : QVariant(token.text.toDouble());
            break;
        }
        case TokenKind::String:
            if (const std::optional<int> index = placeholderIndex(token, m_replaceInLiterals))
                statement.source.push_back({Binding::Kind::PositionalText, *index, {}});
            else
                statement.literal = token.text;
            break;
        case TokenKind::NamedParam:
            statement.source.push_back({Binding::Kind::Named, 0, token.text});
            break;
        case TokenKind::Positional:
            statement.source.push_back({Binding::Kind::PositionalBare, token.text.toInt(), {}});
            break;
        case TokenKind::Word:
            if (isWord(token, "CURRENT_TIMESTAMP"_L1)) {
                statement.source.push_back({Binding::Kind::Now, 0, {}});
            } else if (isWord(token, "NULL"_L1)) {
                statement.literal = QVariant();
            } else {
                // Unlike the SQL path, a lone unknown word is rejected here at parse time.
                const int slot = variableSlot(token.text);
                if (slot < 0)
                    syntaxError(token.line, u"unknown variable %1"_s.arg(token.text));
                statement.source.push_back({Binding::Kind::Variable, slot, {}});
            }
            break;
        default:
            // Quoted names and symbols are left to the SQL path.
            return false;
        }
        statement.simple = true;
        return true;
    }

    Statement ifStatement()
    {
        Statement statement;
        statement.kind = Statement::Kind::If;
        statement.line = peek().line;
        ++m_pos;
        // Raised before the first branch, so the branch statements may end at ELSE, ELSEIF or END
        // IF without a ";".
        ++m_ifDepth;
        statement.branches.push_back(branch(statement.line));
        for (;;) {
            if (atEnd())
                syntaxError(statement.line, u"unterminated IF (no END IF)"_s);
            // ELSEIF is refused after ELSE, a second ELSE is refused, and END must be followed by
            // IF.
            if (isWord(peek(), "ELSEIF"_L1)) {
                if (statement.hasElse)
                    syntaxError(peek().line, u"ELSEIF after ELSE"_s);
                const int line = peek().line;
                ++m_pos;
                statement.branches.push_back(branch(line));
            } else if (isWord(peek(), "ELSE"_L1)) {
                if (statement.hasElse)
                    syntaxError(peek().line, u"second ELSE in one IF"_s);
                ++m_pos;
                statement.hasElse = true;
                // The ELSE block reports an unterminated IF at the IF's own line.
                statement.elseBlock = block(statement.line);
            } else if (isWord(peek(), "END"_L1)) {
                ++m_pos;
                if (atEnd() || !isWord(peek(), "IF"_L1))
                    syntaxError(lineHere(), u"END IF expected"_s);
                ++m_pos;
                break;
            } else {
                syntaxError(peek().line, u"unexpected \"%1\" in IF"_s.arg(peek().text));
            }
        }
        // Lowered before the trailing ";" check, so after a top-level END IF the ";" is required
        // unless the script ends there.
        --m_ifDepth;
        endStatement();
        return statement;
    }

    Branch branch(int line)
    {
        Branch result;
        result.line = line;
        // "IF EXISTS(SELECT 1 FROM t WHERE id = cID) THEN" translates to "SELECT (EXISTS(SELECT 1
        // FROM t WHERE id = ?))" with cID bound, provided t has no column cID.
        const QList<Token> condition = collect("THEN"_L1);
        if (atEnd() || !isWord(peek(), "THEN"_L1))
            syntaxError(line, u"THEN expected"_s);
        if (condition.isEmpty())
            syntaxError(line, u"condition expected after IF"_s);
        ++m_pos;
        result.condition = translate(condition, u"SELECT ("_s, u")"_s);
        result.body = block(line);
        return result;
    }

    Statement sqlStatement()
    {
        Statement statement;
        statement.kind = Statement::Kind::Sql;
        statement.line = peek().line;
        const Token first = peek();
        // Transaction control and connection-level commands are refused, since run wraps the whole
        // script in its own transaction.
        static const QStringList forbidden = {u"BEGIN"_s,  u"COMMIT"_s, u"ROLLBACK"_s, u"SAVEPOINT"_s, u"RELEASE"_s,
                                              u"ATTACH"_s, u"DETACH"_s, u"PRAGMA"_s,   u"VACUUM"_s,    u"START"_s};
        if (first.kind == TokenKind::Word && forbidden.contains(first.text.toUpper()))
            syntaxError(first.line,
                        u"%1 is not allowed in a script: each script is one transaction"_s.arg(first.text.toUpper()));
        // Any statement not starting with SELECT marks the program as writing, WITH queries
        // included, which makes run take an immediate transaction.
        if (!isWord(first, "SELECT"_L1))
            m_program.writes = true;
        const QList<Token> tokens = collect();
        endStatement();
        statement.sql = translate(tokens, {}, {});
        return statement;
    }

    SqlText translate(const QList<Token> &tokens, const QString &prefix, const QString &suffix)
    {
        // Names are collected per translated fragment, so the aliases of one statement never
        // affect another.
        return Translator(tokens, m_program.variables, StatementNames(tokens, m_catalog), m_replaceInLiterals)
            .run(prefix, suffix);
    }

    QList<Token> m_tokens;
    bool m_replaceInLiterals;
    ColumnCatalog m_catalog;
    qsizetype m_pos = 0;
    int m_ifDepth = 0;
    Program m_program;
};

} // namespace

QList<Token> tokenize(const QString &script)
{
    return Lexer(script).run();
}

// The catalog only decides which bare words count as columns. Without it, only aliases and AS
// names shadow variables.
Program parse(const QString &script, bool replaceInLiterals, const ColumnCatalog &catalog)
{
    return Parser(tokenize(script), replaceInLiterals, catalog).run();
}

} // namespace Db::Internal

/*
 * Executes parsed scripts against a Connection. run looks up the script's Program by its text, or
 * parses it, and a Run then walks the statement tree. SET values and IF conditions are evaluated
 * as one-value SELECTs, and plain SQL statements run through the connection's private
 * prepared-statement layer. Every value reaches SQLite as a bound parameter, taken from the Run's
 * variable slots, the named parameters, the positional values or a per-run timestamp. SQLite
 * failures are rethrown as EOrvDatabaseError with the script line. A program that writes or has
 * more than one statement runs inside one transaction, committed only after the whole body ran.
 */
#include "contactdb/ScriptInterpreter.h"

#include "contactdb/Connection.h"
#include "contactdb/Connection_p.h"
#include "contactdb/ScriptParser_p.h"

#include "base/Clock.h"
#include "base/Errors.h"

#include <QCoreApplication>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace Db {

using namespace Internal;

namespace {

// Parsed scripts kept per interpreter; the mail import carries nine.
constexpr int ProgramCacheLimit = 64;

// Builds the error callers catch: a translated user message plus a detail of the form "script line
// N: cause". It never returns, which lets prepare and scalar end after their catch blocks without
// a return.
[[noreturn]] void runError(int line, const QString &what)
{
    throw EOrvDatabaseError(
        QCoreApplication::translate("Db::ScriptInterpreter", "SQL skript se nepodařilo provést (řádek %1).").arg(line),
        u"script line %1: %2"_s.arg(line).arg(what));
}

// The columns of a table as the schema has them, asked once per table and parse.
ColumnCatalog columnCatalog(Connection &connection)
{
    // The name cache is shared by every copy of the returned callable, so within one parse each
    // table is asked for at most once. Keys are upper-cased, so "contacts" and "CONTACTS" share an
    // entry.
    auto known = std::make_shared<QHash<QString, QStringList>>();
    // The callable holds the connection by reference and must not be called after that connection
    // is gone.
    return [&connection, known](const QString &table) {
        const QString key = table.toUpper();
        auto it = known->constFind(key);
        if (it == known->constEnd()) {
            QStringList columns;
            const RowSet info = connection.query(u"SELECT name FROM pragma_table_info(?)"_s, {table});
            for (const QVariantList &row : info.rows())
                columns << row.first().toString();
            it = known->insert(key, columns);
        }
        return *it;
    };
}

// Null is false. A double is true when nonzero. A string is true only when its trimmed text parses
// as a nonzero number, so " 2 " is true while "abc" and "0.0" are false. Any other value is judged
// by its integer value.
bool isTrue(const QVariant &value)
{
    if (value.isNull())
        return false;
    if (value.typeId() == QMetaType::Double)
        return value.toDouble() != 0.0;
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        const double number = value.toString().trimmed().toDouble(&ok);
        return ok && number != 0.0;
    }
    return value.toLongLong() != 0;
}

// One run of a program: variable values, inputs and the result so far.
class Run
{
public:
    // Holds references to the connection internals, the program and the inputs, so it must not
    // outlive the call that made it. There is one slot per declared variable, and every slot
    // starts as null.
    Run(Connection &connection, const Program &program, const QStringList &positional, const QVariantMap &params)
        : m_d(*connection.d_func())
        , m_program(program)
        , m_positional(positional)
        , m_params(params)
        , m_values(program.variables.size())
    {
    }

    void block(const Block &statements)
    {
        for (const Statement &statement : statements)
            execute(statement);
    }

    // Moves out the rows of the last statement that yielded columns; the result is empty when none
    // ran.
    RowSet takeResult() { return std::move(m_result); }

private:
    void execute(const Statement &statement)
    {
        switch (statement.kind) {
        case Statement::Kind::Declare:
            // DECLARE resets its variables to null each time it is executed.
            for (int slot : statement.variables)
                m_values[slot] = QVariant();
            break;
        case Statement::Kind::Set: {
            const int slot = statement.variables.first();
            QVariant value;
            // A simple SET skips SQLite. It takes either one bound source (variable, parameter,
            // positional value or timestamp) or a literal fixed at parse time. Any other SET runs
            // as a one-value SELECT.
            if (!statement.simple)
                value = scalar(statement.sql, statement.line);
            else if (!statement.source.empty())
                value = bindingValue(statement.source.front(), statement.line);
            else
                value = statement.literal;
            // The value is converted to the variable's declared type before it is stored; for
            // example, 2.6 assigned to an INTEGER variable becomes 3.
            m_values[slot] = coerce(value, m_program.variables[slot], statement.line);
            break;
        }
        case Statement::Kind::If:
            // Conditions are tried in order and the first true one wins, so later conditions are
            // never run. ELSE runs only when none was true.
            for (const Branch &branch : statement.branches) {
                if (isTrue(scalar(branch.condition, branch.line))) {
                    block(branch.body);
                    return;
                }
            }
            if (statement.hasElse)
                block(statement.elseBlock);
            break;
        case Statement::Kind::Sql: {
            sqlite3_stmt *prepared = prepare(statement.sql, statement.line);
            StatementReset reset(prepared);
            bind(prepared, statement.sql, statement.line);
            try {
                // Any statement that yields columns replaces the result, so the last one executed
                // wins, even inside a branch. A statement without columns is stepped to
                // completion.
                if (sqlite3_column_count(prepared) > 0)
                    m_result = m_d.readAll(prepared);
                else
                    m_d.runToEnd(prepared);
            } catch (const EOrvDatabaseError &error) {
                runError(statement.line, error.detail());
            }
            break;
        }
        }
    }

    sqlite3_stmt *prepare(const SqlText &sql, int line)
    {
        try {
            return m_d.prepareCached(sql.text);
        } catch (const EOrvDatabaseError &error) {
            runError(line, error.detail());
        }
    }

    // Runs a one-column query and returns the first column of its first row, or null when it
    // yields no row.
    QVariant scalar(const SqlText &sql, int line)
    {
        sqlite3_stmt *prepared = nullptr;
        try {
            prepared = m_d.prepareCached(sql.text);
        } catch (const EOrvDatabaseError &error) {
            // A bare name in SET or IF that is no variable reaches SQLite as a column.
            if (error.detail().startsWith(u"no such column: "_s))
                runError(line, u"unknown variable "_s + error.detail().mid(16).section(u' ', 0, 0));
            // Reached only when the cause is not a missing column. For "no such column: cFoo", the
            // branch above reports "unknown variable cFoo", taking the first word after the
            // 16-character prefix.
            runError(line, error.detail());
        }
        StatementReset reset(prepared);
        bind(prepared, sql, line);
        try {
            // No row gives null, which isTrue treats as false and coerce keeps as null.
            return m_d.step(prepared) ? m_d.column(prepared, 0) : QVariant();
        } catch (const EOrvDatabaseError &error) {
            runError(line, error.detail());
        }
    }

    void bind(sqlite3_stmt *prepared, const SqlText &sql, int line)
    {
        // SQLite parameters count from 1, so binding i of the parsed text fills placeholder i + 1,
        // in the order the Translator emitted them.
        for (int i = 0; i < sql.bindings.size(); ++i)
            m_d.bind(prepared, i + 1, bindingValue(sql.bindings.at(i), line));
    }

    QVariant bindingValue(const Binding &binding, int line)
    {
        switch (binding.kind) {
        case Binding::Kind::Variable:
            return m_values[binding.index];
        case Binding::Kind::Named: {
            // An exact key is tried first. The case-insensitive scan then takes the first matching
            // key in the map's sorted order, so params["name"] answers :NAME.
            auto it = m_params.constFind(binding.name);
            if (it == m_params.constEnd()) {
                // Parameter names ignore case, as in the dialect's own engine.
                for (it = m_params.constBegin(); it != m_params.constEnd(); ++it) {
                    if (it.key().compare(binding.name, Qt::CaseInsensitive) == 0)
                        break;
                }
                if (it == m_params.constEnd())
                    runError(line, u"missing parameter :%1"_s.arg(binding.name));
            }
            return it.value();
        }
        case Binding::Kind::PositionalText:
            return positional(binding.index, line);
        case Binding::Kind::PositionalBare: {
            // The text is trimmed before parsing, so " 7 " binds as the integer 7, while "7a" or
            // an empty value is an error.
            const QString text = positional(binding.index, line).trimmed();
            bool ok = false;
            const qlonglong value = text.toLongLong(&ok);
            if (!ok)
                runError(line,
                         u"bad @%1: \"%2\" is not an integer (write '@%1' for text)"_s.arg(binding.index).arg(text));
            return value;
        }
        case Binding::Kind::Now:
            // The text is made on first use and then reused, so every CURRENT_TIMESTAMP in one run
            // binds the same value.
            if (m_now.isEmpty())
                m_now = Connection::dateTimeText(Orv::Clock::now());
            return m_now;
        }
        return QVariant();
    }

    QString positional(int index, int line) const
    {
        // An out-of-range index is an error; for example, @2 fails when two values are given,
        // since only indexes 0 and 1 exist.
        if (index < 0 || index >= m_positional.size())
            runError(line, u"bad @%1: %2 positional values given"_s.arg(index).arg(m_positional.size()));
        return m_positional.at(index);
    }

    static QVariant coerce(const QVariant &value, const Variable &variable, int line)
    {
        // Null stays null whatever the declared type.
        if (value.isNull())
            return QVariant();
        switch (variable.type) {
        case VariableType::Integer: {
            bool ok = false;
            qlonglong integer = 0;
            // A double rounds to the nearest integer, so 2.5 gives 3. Other values parse from
            // their trimmed text. A bool, whose text "true" would not parse, is then taken as 1 or
            // 0.
            if (value.typeId() == QMetaType::Double)
                integer = qRound64(value.toDouble()), ok = true;
            else
                integer = value.toString().trimmed().toLongLong(&ok);
            if (value.typeId() == QMetaType::Bool)
                integer = value.toBool() ? 1 : 0, ok = true;
            if (!ok)
                runError(line, u"\"%1\" is not an integer for variable %2"_s.arg(value.toString(), variable.name));
            return integer;
        }
        // A QDateTime is stored as the connection's date-time text; any other value keeps its text
        // form.
        case VariableType::Timestamp:
            if (value.typeId() == QMetaType::QDateTime)
                return Connection::dateTimeText(value.toDateTime());
            return value.toString();
        case VariableType::Text:
            return value.toString();
        case VariableType::Float:
            return value.toDouble();
        case VariableType::Boolean:
            return isTrue(value) ? 1 : 0;
        // Types the parser did not recognise keep the value exactly as SQLite returned it.
        case VariableType::Other:
            break;
        }
        return value;
    }

    Connection::Private &m_d;
    const Program &m_program;
    const QStringList &m_positional;
    const QVariantMap &m_params;
    // Indexed by the variable slots that the program's bindings carry.
    std::vector<QVariant> m_values;
    QString m_now;
    RowSet m_result;
};

} // namespace

ScriptInterpreter::ScriptInterpreter(Connection &connection)
    : m_connection(connection)
{
}

ScriptInterpreter::~ScriptInterpreter() = default;

RowSet ScriptInterpreter::run(const QString &script, const QStringList &positional, const QVariantMap &params)
{
    if (!m_connection.isOpen())
        throwDatabaseError(u"script run on a closed database"_s);
    ConnectionUse use(*m_connection.d_func());
    // '@n' inside literals is replaced only when values are given, so the parse differs.
    const bool replaceInLiterals = !positional.isEmpty();
    // Whether '@n' literals bind changes the parse, so those parses get their own key: the text
    // plus a \x01 character. For example, "SELECT '@0'" with and without positional values makes
    // two cache entries.
    const QString key = replaceInLiterals ? script + QChar(u'\x01') : script;
    std::shared_ptr<const Program> program = m_cache.value(key);
    if (!program) {
        // Each parse gets a fresh column catalog, so schema lookups are cached only within that
        // parse.
        program = std::make_shared<const Program>(parse(script, replaceInLiterals, columnCatalog(m_connection)));
        // At the limit the whole cache is dropped rather than one entry evicted. The local shared
        // pointer keeps the new program alive either way.
        if (m_cache.size() >= ProgramCacheLimit)
            m_cache.clear();
        m_cache.insert(key, program);
    }

    Run run(m_connection, *program, positional, params);
    // A lone SELECT is atomic by itself; anything more runs in one transaction.
    if (!program->writes && program->statementCount <= 1) {
        run.block(program->body);
        return run.takeResult();
    }
    // A writing program takes an immediate transaction and a read-only one a deferred transaction.
    // statementCount includes DECLAREs and nested statements, so "DECLARE x INT; SELECT x" ends up
    // here.
    Transaction transaction(m_connection, program->writes ? Connection::TransactionMode::Immediate
                                                          : Connection::TransactionMode::Deferred);
    run.block(program->body);
    // Commit is reached only after the whole body ran. An exception skips it, and the Transaction
    // leaves scope uncommitted.
    transaction.commit();
    return run.takeResult();
}

void ScriptInterpreter::check(const QString &script)
{
    // Parses with '@n' literal replacement on and no column catalog, so nothing is queried and
    // only the syntax is checked.
    parse(script, true);
}

void ScriptInterpreter::clearCache()
{
    // Later runs parse their scripts again, asking the schema afresh for the column names that
    // decide which bare words are variables.
    m_cache.clear();
}

} // namespace Db

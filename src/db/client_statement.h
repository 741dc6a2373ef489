#pragma once
// One statement through the Firebird client library: its values bound by position and its rows read
// back as QVariants. The two-database unit runs its statements so, and the limbo repair reads the
// limbo transactions' own records so. Only the database layer's own sources include this.
#include "db/firebird_client.h"
#include "db/two_database_transaction.h"

#include <QVariant>
#include <QVector>
#include <memory>
#include <vector>

namespace db {

namespace client {

    // A descriptor area of `n` variables with the buffers its values live in.
    struct SqlDa {
        explicit SqlDa(int n)
        {
            n = qMax(n, 1);
            memory.reset(new char[XSQLDA_LENGTH(n)]());
            da()->version = SQLDA_VERSION1;
            da()->sqln = static_cast<short>(n);
        }
        XSQLDA* da() { return reinterpret_cast<XSQLDA*>(memory.get()); }
        std::unique_ptr<char[]> memory;
        std::vector<QByteArray> buffers; // one per variable, kept alive until the statement ran
        std::vector<short> nulls;
    };

} // namespace client

// One statement on one attachment within one transaction, prepared once, freed when it goes.
class TwoDatabaseTransaction::Statement {
public:
    Statement(std::uintptr_t& database, std::uintptr_t& transaction);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Error prepare(const QString& sql);
    // Binds `values` and runs; a select's rows go to `rows` (when given), every one fetched.
    Error run(const QVariantList& values, QVector<QVector<QVariant>>* rows);

private:
    using SqlDa = client::SqlDa;
    Error bind(SqlDa& in, const QVariantList& values);
    void prepareOutput(SqlDa& out);
    Error readValue(const XSQLVAR& var, QVariant& value);
    Error readBlob(ISC_QUAD id, bool text, QVariant& value);

    std::uintptr_t& m_db;
    std::uintptr_t& m_tr;
    isc_stmt_handle m_handle = 0;
    SqlDa m_in { 32 };
    SqlDa m_out { 32 };
    std::vector<XSQLVAR> m_described; // the parameters as the server described them
};

} // namespace db

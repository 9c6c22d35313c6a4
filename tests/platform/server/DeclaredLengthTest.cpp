// A value longer than its column's declared length is refused as SQL Server refuses it
// (8152, nothing of the statement kept), while blanks past a text's length are dropped
// without a word. Lengths count characters for texts and bytes for varbinary.
#include "SessionFixture.h"

#include <gtest/gtest.h>

namespace {

class DeclaredLength : public EngineSessionFixture
{
};

TEST_P(DeclaredLength, LongerValuesAreRefusedAsTruncation)
{
    ASSERT_EQ(run("CREATE TABLE T (Id INT NOT NULL PRIMARY KEY, V VARCHAR(3) NULL, C CHAR(2) NULL, "
                  "N NVARCHAR(3) NULL, B VARBINARY(2) NULL, M VARCHAR(MAX) NULL)\n"
                  "INSERT INTO T (Id, V, C, N, B) VALUES (1, 'abc', 'xy', N'ñáé', 0x0102)"),
              QString());
    struct Caso
    {
        const char *tsql;
        const char *resultado;
    };
    const Caso casos[] = {
        {"INSERT INTO T (Id, V) VALUES (2, 'abcd')", "ERR 8152"},
        {"INSERT INTO T (Id, C) VALUES (2, 'xyz')", "ERR 8152"},
        {"INSERT INTO T (Id, N) VALUES (2, N'ñáéí')", "ERR 8152"},
        {"INSERT INTO T (Id, B) VALUES (2, 0x010203)", "ERR 8152"},
        {"UPDATE T SET V = V + 'd' WHERE Id = 1", "ERR 8152"},
        // a statement that fails on its second row keeps neither
        {"INSERT INTO T (Id, V) VALUES (3, 'ok'), (4, 'long')", "ERR 8152"},
        {"SELECT COUNT(*) FROM T", "1"},
        // blanks past the length are dropped; a text without limit takes anything
        {"INSERT INTO T (Id, V, C, M) VALUES (5, 'ab    ', 'z   ', REPLICATE('m', 5000))", ""},
        {"SELECT COUNT(*) FROM T WHERE Id = 5 AND V = 'ab' AND C = 'z' AND LEN(M) = 5000", "1"},
        {"SELECT V, C, N, DATALENGTH(B) FROM T WHERE Id = 1", "abc,xy,ñáé,2"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(run(c.tsql).toStdString(), c.resultado) << c.tsql;
}

KRM_ON_EVERY_ENGINE(DeclaredLength);

} // namespace

#pragma once
// Recursive-descent parser for the T-SQL the system sends: a batch of statements, which need
// no separators (each starts with its keyword). An unknown construct is a ServerError
// "Incorrect syntax near …" naming the token where the parse stopped.
#include "platform/server/SqlAst.h"
#include "platform/server/SqlLexer.h"

#include <vector>

namespace server::sql {

// Parses a whole batch.
Batch parseBatch(const QString &source);
// Parses a whole batch from its tokens, already made by tokenize or tokenizeLight.
Batch parseBatch(const QString &source, std::vector<Token> tokens);

// Parses one expression (the whole text must be the expression).
ExprPtr parseExpression(const QString &source);

// Parses a SELECT (with its WITH, UNION and ORDER BY) that makes up the whole text.
SelectPtr parseSelect(const QString &source);

// True when `word` is a T-SQL reserved keyword (case-insensitive).
bool isReservedWord(const QString &word);

} // namespace server::sql

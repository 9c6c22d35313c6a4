/*
 * Both public checks send the text through sql::tokenize and sql::parseBatch and accept exactly
 * one SELECT that SoloLee approves; they differ only in whether SelectUnica first refuses
 * comments. Whatever the lexer or parser throws as a std::exception becomes false. A caller
 * therefore cannot tell bad syntax from a well-formed statement that was refused.
 */
#include "platform/server/SentenciaSelect.h"

#include "platform/server/ServerErrors.h"
#include "platform/server/SqlAst.h"
#include "platform/server/SqlLexer.h"
#include "platform/server/SqlParser.h"

#include <QString>
#include <exception>
#include <vector>

namespace server {

namespace {

// The lexer skips comments: any text between two tokens that is not blank is one.
bool TieneComentarios(const QString &Texto, const std::vector<sql::Token> &Tokens)
{
    int Desde = 0;
    for (const sql::Token &Token : Tokens) {
        // The last gap runs to the end of the text, so in "SELECT 1 -- x" the trailing comment is
        // found after the 1.
        const int Hasta = Token.kind == sql::TokenKind::End ? Texto.size() : Token.pos;
        for (int i = Desde; i < Hasta; ++i)
            if (!Texto.at(i).isSpace())
                return true;
        Desde = Token.pos + Token.length;
    }
    return false;
}

// Recurses through common tables and nested selects, so an INTO or a variable assignment inside
// one of them refuses the whole query.
bool SoloLee(const sql::Select &Select)
{
    for (const sql::CommonTable &Comun : Select.with)
        if (Comun.select && !SoloLee(*Comun.select))
            return false;
    for (const sql::SelectCore &Nucleo : Select.cores) {
        if (Nucleo.nested && !SoloLee(*Nucleo.nested))
            return false;
        if (!Nucleo.into.isEmpty())
            return false;
        for (const sql::SelectItem &Elemento : Nucleo.items)
            if (!Elemento.assignTo.isEmpty())
                return false;
    }
    return true;
}

bool SelectUnica(const QString &Texto, bool AdmiteComentarios)
{
    if (Texto.trimmed().isEmpty())
        return false;
    try {
        std::vector<sql::Token> Tokens = sql::tokenize(Texto);
        // Has to come before parseBatch, which takes the tokens by move.
        if (!AdmiteComentarios && TieneComentarios(Texto, Tokens))
            return false;
        const sql::Batch Lote = sql::parseBatch(Texto, std::move(Tokens));
        if (Lote.statements.size() != 1 || Lote.statements.front()->kind != sql::StmtKind::Select)
            return false;
        // The cast is valid because the statement's kind was checked just above.
        const auto &Sentencia = static_cast<const sql::SelectStmt &>(*Lote.statements.front());
        return Sentencia.select && !Sentencia.rowByRow && SoloLee(*Sentencia.select);
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace

bool EsSentenciaSelectUnica(const QString &Texto)
{
    return SelectUnica(Texto, false);
}

bool EsConsultaUnica(const QString &Texto)
{
    return SelectUnica(Texto, true);
}

} // namespace server

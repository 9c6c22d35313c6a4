#pragma once
// Tokenizer for the T-SQL the system sends: identifiers ([bracketed] and "quoted" too),
// numbers, 'strings' and N'strings', @variables, @@globals, :parameters, operators.
// Comments (-- and /* */) are skipped.
#include <QString>
#include <vector>

namespace server::sql {

enum class TokenKind {
    Identifier,       // plain word (keywords included; the parser decides)
    QuotedIdentifier, // [name] or "name"; text holds the name without quotes
    Number,           // 12, 1.5, .5, 1e3
    String,           // 'text' or N'text'; text holds the value with '' undoubled
    Binary,           // 0x1F; text holds the hex digits
    Variable,         // @name (text with the @)
    GlobalVariable,   // @@name (text with the @@)
    Parameter,        // :Name (text without the colon)
    Operator,         // punctuation and operators: ( ) , . ; = <> != < > <= >= + - * / % & | ^ ~ !< !>
    End
};

struct Token
{
    TokenKind kind = TokenKind::End;
    QString text;
    int pos = 0;      // offset of the first character in the source
    int length = 0;   // characters of the source the token spans
    bool national = false; // N'…'

    bool isWord(const char *upperWord) const; // an Identifier equal to the word, any case
    bool isOp(const char *op) const;
};

// Splits `source` into tokens, ending with an End token. Throws ServerError 105
// ("Unclosed quotation mark after the character string 'x'.") or 102 on a character that
// starts no token.
std::vector<Token> tokenize(const QString &source);
// As tokenize, for callers that only need where each token lies: identifiers, variables,
// parameters and binary literals get no text (it is the source from pos, length long); strings,
// numbers, operators and quoted identifiers keep theirs.
std::vector<Token> tokenizeLight(const QString &source);
// Gives the tokens of tokenizeLight(source) the texts tokenize(source) gives them; tokens that
// have theirs already are left as they are.
void completeTexts(const QString &source, std::vector<Token> &tokens);

} // namespace server::sql

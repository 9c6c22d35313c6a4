#pragma once
// An order-keeping JSON writer for request bodies: objects keep their members in the order
// they were added (QJsonObject sorts them), and the text is written compactly in ASCII, every
// character below 32 and above 127 escaped as a \u sequence of its UTF-16 units.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class TValorJSON
{
public:
    enum class TTipo { Nulo, Logico, Numero, Texto, Lista, Objeto };

    TValorJSON() = default;
    TValorJSON(const QString &Texto);
    TValorJSON(const char *Texto);
    TValorJSON(bool Valor);
    TValorJSON(int Valor);
    TValorJSON(qint64 Valor);
    TValorJSON(double Valor);

    static TValorJSON Lista();
    static TValorJSON Objeto();
    // An array of texts.
    static TValorJSON Lista(const QStringList &Textos);
    // A number written as the given JSON number text (as read, or formatted by the caller).
    static TValorJSON NumeroLiteral(const QByteArray &Literal);

    TTipo Tipo() const { return m_tipo; }
    // Appends a member to an object (a member of the same name is replaced in its place).
    TValorJSON &Agregar(const QString &Nombre, const TValorJSON &Valor);
    // Appends an element to an array.
    TValorJSON &Agregar(const TValorJSON &Valor);

    QByteArray Escribir() const;

    // ---- Reading
    // The member of that name of an object; none when absent or not an object.
    const TValorJSON *Miembro(const QString &Nombre) const;
    const std::vector<std::pair<QString, TValorJSON>> &Miembros() const { return m_miembros; }
    const std::vector<TValorJSON> &Elementos() const { return m_elementos; }
    // The value as text: a string's content, a number's JSON text, "true" or "false"; empty for
    // null, arrays and objects.
    QString Texto() const;

private:
    void EscribirEn(QByteArray &Salida) const;

    TTipo m_tipo = TTipo::Nulo;
    bool m_logico = false;
    double m_numero = 0;
    bool m_entero = false;
    qint64 m_valorEntero = 0;
    QByteArray m_literal;
    QString m_texto;
    std::vector<TValorJSON> m_elementos;
    std::vector<std::pair<QString, TValorJSON>> m_miembros;
};

// The text as a JSON string literal, quotes included, escaped as above.
QByteArray TextoJSON(const QString &Texto);

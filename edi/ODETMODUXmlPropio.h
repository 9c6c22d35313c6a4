#pragma once
// The platform's own XML layout ("XMLTLR") shared by the purchase order, delivery note and
// invoice documents: the element writer with its indentation, the entity, discount and tax
// blocks, the number and date forms, and the file's saving.
//
// While the document is built every element stands on its own line, indented by four blanks
// per level; the saved file has every CR LF removed (the whole document on one line, the
// indentation blanks left between elements), one line break after it, in UTF-8 with a
// byte-order mark. Texts and attribute values are escaped ("&", "<", ">", quotes), and
// characters XML does not allow are left out.
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

using TDateTime = double;

// The layout's numbers: the shortest general form with up to 15 significant digits, "." as
// decimal point and no thousands separator (1234.5, 21).
QString NumeroXmlPropio(double Valor);
// A date as "yyyy-mm-dd"; empty for day zero.
QString FechaXmlPropio(TDateTime Fecha);

struct TDireccionXmlPropio
{
    QString NombreEntidad, Direccion, CodigoPostal, Pais, Region, Ciudad;
};

class TEscritorXmlPropio
{
public:
    using Atributos = QList<std::pair<QString, QString>>;

    TEscritorXmlPropio(); // starts with the XML declaration

    void Abrir(const QString &Elemento, const Atributos &Attrs = {});
    void Cerrar();
    // An element holding text.
    void Valor(const QString &Elemento, const QString &Texto, const Atributos &Attrs = {});
    void Numero(const QString &Elemento, double Valor) { this->Valor(Elemento, NumeroXmlPropio(Valor)); }

    // `Direccion` with NombreEntidad, Direccion, CodigoPostal, [Pais], Region and Ciudad.
    void Direccion(const TDireccionXmlPropio &D, bool ConPais);
    // An entity block: the element, one NIF identifier and the address.
    void Entidad(const QString &Elemento, const QString &CIF, const TDireccionXmlPropio &D, bool ConPais);
    // A header discount or surcharge entry with its base, percentage and amount.
    void DescuentoCargo(bool Descuento, const QString &Tipo, int Secuencia, double Base, double Porcentaje,
                        double Importe);
    // A header tax entry ("VAT" or "RE").
    void Impuesto(const QString &Tipo, double Base, double Porcentaje, double Importe);
    // The line entries: percentage only.
    void DescuentoLinea(int Secuencia, double Porcentaje);
    void ImpuestoLinea(const QString &Tipo, double Porcentaje);

    // The document as built, one element a line.
    QString Texto() const { return m_lineas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"); }
    // Saves the document as the layout keeps it (see above); false when it cannot be written.
    bool Guardar(const QString &Path) const;

    static QString Escapar(const QString &Texto);

private:
    QString Sangria() const { return QString(4 * int(m_abiertos.size()), u' '); }
    QString Etiqueta(const QString &Elemento, const Atributos &Attrs) const;

    QStringList m_lineas;
    QStringList m_abiertos;
};

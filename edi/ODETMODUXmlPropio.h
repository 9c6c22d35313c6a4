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

class TKRMQuery;

// The layout's numbers: the shortest general form with up to 15 significant digits, "." as
// decimal point and no thousands separator (1234.5, 21).
QString NumeroXmlPropio(double Valor);
// A date as "yyyy-mm-dd"; empty for day zero.
QString FechaXmlPropio(TDateTime Fecha);

struct TDireccionXmlPropio
{
    QString NombreEntidad, Direccion, CodigoPostal, Pais, Region, Ciudad;
};

// A column of the query as trimmed text, as a number and as a date (0 when null); absent
// columns give empty text and 0.
QString TextoCampoXmlPropio(const TKRMQuery &q, const QString &Campo);
double NumeroCampoXmlPropio(const TKRMQuery &q, const QString &Campo);
TDateTime FechaCampoXmlPropio(const TKRMQuery &q, const QString &Campo);
// The address of a joined table whose columns carry Prefijo: Nombre, Direccion, CodigoPostal,
// Pais, Provincia (the region) and Poblacion (the town).
TDireccionXmlPropio DireccionCamposXmlPropio(const TKRMQuery &q, const QString &Prefijo);
// The company's tax identifier and address from the general parameters (no country).
QString CIFEmpresaXmlPropio();
TDireccionXmlPropio DireccionEmpresaXmlPropio();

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
    // A header discount or surcharge entry with its base, percentage and amount (EnEuros: the
    // base and the amount carry codeMoneda "EUR").
    void DescuentoCargo(bool Descuento, const QString &Tipo, int Secuencia, double Base, double Porcentaje,
                        double Importe, bool EnEuros = false);
    // A header tax entry ("VAT" or "RE").
    void Impuesto(const QString &Tipo, double Base, double Porcentaje, double Importe, bool EnEuros = false);
    // The line entries: percentage only.
    void DescuentoLinea(int Secuencia, double Porcentaje);
    void ImpuestoLinea(const QString &Tipo, double Porcentaje);
    // A line's discount list (Dto1, Dto2, Dto3 not 0) and tax list (PorcentajeIVA,
    // PorcentajeRgo not 0) from the columns of the line's query, each only when it has entries.
    void DescuentosEImpuestosLinea(const TKRMQuery &Linea);
    // `Pago` with `Forma` when FormaPago is not empty.
    void Pago(const QString &FormaPago);

    // Lines of the customer's documents (delivery note, invoice), from a query of LALBARAN
    // joined with ARTICULO (ARTICULO_CodigoEAN) and with the order it comes from (PEDIDO_SuPedido,
    // PEDIDO_Fecha):
    // `ListArticulos` with the seller's code, the EAN [not empty] and the customer's own code of
    // the article [not empty], read from the customer's specification.
    void ArticulosLineaCliente(const TKRMQuery &Linea, int CodigoCliente);
    // [NumeroRegistro not 0] `DocumentoVinculado` "PEDIDO": the order and its SuPedido, and the
    // order's date.
    void PedidoVinculado(const TKRMQuery &Linea);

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

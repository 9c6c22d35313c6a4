#pragma once
// The Facturae document of TMDOdette::GenerarFacturae while it is built: one element a line,
// indented by two blanks per level, texts escaped; numbers with a fixed count of decimals,
// "." as decimal point, no thousands separator. Shared by the header and totals
// (ODETMODUFacturae.cpp) and the lines, file and signature (ODETMODUFacturaeLineas.cpp).
#include <QString>
#include <QStringList>

class TKRMQuery;

class TDocumentoFacturae
{
public:
    void Abrir(const QString &Elemento);
    void Cerrar();
    void Valor(const QString &Elemento, const QString &Texto);
    void Numero(const QString &Elemento, double Valor, int Decimales) { this->Valor(Elemento, NumeroFacturae(Valor, Decimales)); }
    // An element holding TotalAmount with two decimals.
    void Total(const QString &Elemento, double Valor);
    void Linea(const QString &Linea) { m_lineas << Linea; }
    QString Texto() const { return m_lineas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"); }

    static QString NumeroFacturae(double Valor, int Decimales);

private:
    QStringList m_lineas;
    QStringList m_abiertos;
};

// What the lines, the instalments and the closing elements need of the invoice.
struct TDatosFacturae
{
    int NumeroFactura = 0;
    double Fecha = 0;       // the invoice's date (TDateTime)
    QString CodigoPago;     // the payment-means code, "01" to "19"
    QString Domiciliacion;  // FPAGO.DomiciliacionFactura
    QString OrigenCliente;  // CLIENTE.Origen
    QString Instrucciones;  // CLIENTE.Instrucciones
    bool DescripcionesAmpliadas = false;
    QString Version;        // "3.2", "3.2.1" or "3.2.2"
};

// TMDCompras: carriage VAT of a supplier, supplier instructions and accounting destinations.
#include "purchasing/CCommodu.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMQuery.h"
#include "genew/dialogos/Genevdet.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/ui/DBGridColumns.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiTextos.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSet>

namespace {

// The answer is a single text: rows end in CR LF, columns are separated by '|', and a failure is a
// text that starts with "Error". PrimeraFila depends on this layout.
QString Sql(const QString &Sentencia)
{
    return TModuloDatos::EjecutarSentenciaSQL(Sentencia, QStringLiteral("Database"), QString());
}

// Splits the first row only: "12|7\r\n15|9" gives {"12", "7"}. An error and an empty first row
// both give an empty list, so callers cannot tell a failed query from one without rows. They read
// with value(i), which yields an empty text for a missing column.
QStringList PrimeraFila(const QString &Respuesta)
{
    if (Respuesta.startsWith(QLatin1String("Error"))) return {};
    const QString linea = Respuesta.section(QStringLiteral("\r\n"), 0, 0);
    return linea.isEmpty() ? QStringList() : linea.split(u'|');
}

// The rate of the carriage VAT type of purchases in `Tabla` (PorcentajeIVA or PorcentajeRgo
// of the core data module); 0 without the module or for a type outside the table.
double TasaPortes(const double (&Tabla)[6])
{
    bool ok = false;
    const int tipo = ModuloDatos->ValorParamGenerales(QStringLiteral("TipoIVAPortesCompra")).trimmed().toInt(&ok);
    // toInt leaves 0 when the parameter is blank or not numeric, and 0 is a valid index, so
    // without `ok` such a parameter would pick the first rate. The bounds match the six elements
    // that the parameter type requires.
    return ok && tipo >= 0 && tipo < 6 ? Tabla[tipo] : 0;
}

} // namespace

// An unknown supplier or a failed query gives an empty text, which matches no modality in the two
// rate methods below and so leads to a rate of 0.
QString TMDCompras::ModalidadIVAProveedor(int CodigoProveedor)
{
    return PrimeraFila(Sql(QStringLiteral("SELECT ModalidadIVA FROM PROVEEDR WHERE Codigo = ") + QString::number(CodigoProveedor)))
        .value(0)
        .trimmed();
}

// The supplier's modality decides whether there is a rate, and the general parameter decides which
// one. With "Normal+Rgo" and type 2 the result is PorcentajeIVA[2]; any modality outside the set
// gives 0. The comparison is exact, capitals included.
double TMDCompras::PorcentajeIVAPortes(int CodigoProveedor)
{
    try {
        static const QSet<QString> conIVA = {QStringLiteral("Normal"), QStringLiteral("Normal+Rgo"),
                                             QStringLiteral("Alternativo"), QStringLiteral("Alternativo+Rgo")};
        // The module is tested first, so without it no query is run and the dereference below is
        // never reached.
        if (!ModuloDatos || !conIVA.contains(ModalidadIVAProveedor(CodigoProveedor))) return 0;
        return TasaPortes(ModuloDatos->PorcentajeIVA);
    } catch (const std::exception &) {
        return 0;
    }
}

// Works like PorcentajeIVAPortes with a narrower set: a supplier in "Normal" has a VAT rate there
// but gets 0 here.
double TMDCompras::PorcentajeRgoPortes(int CodigoProveedor)
{
    try {
        static const QSet<QString> conRgo = {QStringLiteral("Normal+Rgo"), QStringLiteral("Alternativo+Rgo")};
        if (!ModuloDatos || !conRgo.contains(ModalidadIVAProveedor(CodigoProveedor))) return 0;
        return TasaPortes(ModuloDatos->PorcentajeRgo);
    } catch (const std::exception &) {
        return 0;
    }
}

QString TMDCompras::GetValorInstruccionProveedor(int CodigoProveedor, const QString &NombreCampo)
{
    return TModuloDatos::GetValorInstruccionTabla(QStringLiteral("PROVEEDR"), QString::number(CodigoProveedor), NombreCampo);
}

// Clave is "receipt/line" for LENTRADA and just the receipt for ENTRADA; parts that are not
// numbers become 0. The two tables always give two destinations joined by a comma, while any other
// table name gives an empty text.
QString TMDCompras::GetDestinosContables(const QString &NombreTabla, const QString &Clave)
{
    // Keys reach SQL as numbers only.
    const int registro = ObtenerElemento(0, Clave, QStringLiteral("/")).trimmed().toInt();
    QStringList destinos;
    if (NombreTabla == QLatin1String("LENTRADA")) {
        const int linea = ObtenerElemento(1, Clave, QStringLiteral("/")).trimmed().toInt();
        destinos = PrimeraFila(Sql(QStringLiteral("SELECT DestinoContable, DestinoContable2 FROM LENTRADA   WHERE NumeroRegistro = ")
                                   + QString::number(registro) + QStringLiteral("    AND Linea = ") + QString::number(linea)));
        while (destinos.size() < 2) destinos << QString();
        // Each destination falls back to the receipt's header on its own. For "120/3", a line with
        // "430|" and a header with "410|620" give "430,620": the first comes from the line and the
        // second from the header.
        if (destinos[0].isEmpty())
            destinos[0] = PrimeraFila(Sql(QStringLiteral("SELECT DestinoContable FROM ENTRADA   WHERE NumeroRegistro = ")
                                          + QString::number(registro))).value(0);
        if (destinos[1].isEmpty())
            destinos[1] = PrimeraFila(Sql(QStringLiteral("SELECT DestinoContable2 FROM ENTRADA   WHERE NumeroRegistro = ")
                                          + QString::number(registro))).value(0);
    } else if (NombreTabla == QLatin1String("ENTRADA")) {
        destinos = PrimeraFila(Sql(QStringLiteral("SELECT DestinoContable, DestinoContable2 FROM ENTRADA   WHERE NumeroRegistro = ")
                                   + QString::number(registro)));
    } else {
        return QString();
    }
    // value() supplies an empty text for a missing element, so a receipt that is not found gives
    // "," and the caller can still split the result in two.
    return destinos.value(0) + u',' + destinos.value(1);
}

void TMDCompras::VerDetalleCantidadRecibida(int NumeroPedido, int Linea)
{
    fGENEVDET = new TfGENEVDET(QCoreApplication::instance());
    // The guarded pointer becomes null if the form is destroyed elsewhere, so the delete in the
    // failure path below cannot hit a form that is already gone.
    QPointer<TfGENEVDET> detalle = fGENEVDET;
    detalle->CamposTotalizadores = QStringLiteral("Cantidad");
    detalle->setWindowTitle(QStringLiteral("Detalle de Recepciones del Pedido/Línea: %1/%2").arg(NumeroPedido).arg(Linea));
    // The grid stays detached while its columns are rebuilt and the query is replaced. It is
    // connected again only after the query has opened.
    detalle->DBGrid1->SetDataSource(nullptr);
    detalle->DBGrid1->Columns().Clear();
    const struct
    {
        // Each `campo` must be the name of a column of the SELECT below. Titles carry accents and
        // are therefore read as UTF-8; the field names are plain ASCII.
        const char *titulo, *campo;
        int ancho;
    } columnas[] = {{"N.Registro", "NumeroRegistro", 53}, {"Línea", "Linea", 33},   {"Fecha", "Fecha", 53},
                    {"AL", "CodigoAlmacenEntrada", 17},   {"Cantidad", "Cantidad", 47}, {"Lote", "NumeroLote", 77},
                    {"N.Factura", "NumeroFactura", 51},  {"Versión", "Version", 40}};
    for (const auto &c : columnas) {
        TColumn *columna = detalle->DBGrid1->Columns().Add();
        columna->Title().SetCaption(QString::fromUtf8(c.titulo));
        columna->SetFieldName(QString::fromLatin1(c.campo));
        columna->SetWidth(c.ancho);
    }
    detalle->QueryDetalle->Close();
    detalle->QueryDetalle->SetDatabaseName(fGENEINIC && fGENEINIC->Database ? fGENEINIC->Database->DatabaseName() : QString());
    // One row per receipt line that serves this order line, with the date taken from the receipt's
    // header. Both arguments are integers, so they need no quoting.
    detalle->QueryDetalle->SetSQLText(
        QStringLiteral("SELECT T1.NumeroRegistro, T1.Linea, T2.Fecha, T1.CodigoAlmacenEntrada, T1.Cantidad, T1.NumeroLote, "
                       "T1.NumeroFactura, T1.Version FROM LENTRADA T1 JOIN ENTRADA T2 ON T1.NumeroRegistro = T2.NumeroRegistro "
                       "WHERE T1.NumeroPedido = %1 AND T1.LineaPedido = %2")
            .arg(NumeroPedido)
            .arg(Linea));
    try {
        detalle->QueryDetalle->Open();
    } catch (const std::exception &) {
        MensajeSegunSilencio(QStringLiteral("¡Imposible ejecutar la sentencia SQL!"));
        // The form has not been shown yet, so it is destroyed here instead of staying alive under
        // the application object that owns it.
        delete detalle.data();
        return;
    }
    detalle->DataSource1->SetDataSet(detalle->QueryDetalle);
    detalle->DBGrid1->SetDataSource(detalle->DataSource1);
    detalle->ShowModal();
}

// TMDOdette::ImportarOfertaUBLTeskaNet: a supplier's UBL Quotation, read by the suite library
// into name-value blocks, becomes a supplier offer "Ofertada" (OFERTAP and its lines LOFERTAP)
// with the document's files stored in BLOBTAB as "Entrada-Documento" + position. The parties
// and articles are matched against the company's masters. Header, lines and files are one unit
// of work: any failure leaves no offer, no stored file, and the extracted files on disk.
#include "edi/ODETMODU.h"
#include "edi/ODETMODUImportacionXML.h"
#include "edi/lectura/ValoresEDI.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/FilaInsercion.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/comlib/bcQBX.h"
#include "platform/rtl/Crlf.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrConvert.h"

#include <QFile>
#include <QFileInfo>

#include <utility>

namespace {

// One separator serves two uses: it ends each row in the text a SQL statement answers with, and it
// parts the file paths in the document's list of attachments.
const QString kSaltoImportacion = QStringLiteral("\r\n");
constexpr int kIntentosCabecera = 3;

// Thrown for a failure that belongs to the document or to a write, so that it leaves the
// transaction through one catch. Motivo carries no "Error: " prefix, because that catch adds it.
struct TFallo
{
    QString Motivo;
};

// The first answer of a statement on the company database; empty when none or failed.
QString PrimerValorImportacion(const QString &Sql)
{
    // Callers can't tell a failed statement from one without rows: both give an empty string,
    // which they treat as "not found".
    bool fallida = false;
    const QString r = TModuloDatos::EjecutarSentenciaSQL(Sql, QStringLiteral("Database"), QString(), fallida);
    // Rows are cut at the line break and the columns stay joined by "|". An answer of "12|Uno",
    // line break, "15|Dos" gives "12|Uno", which the caller then splits.
    return fallida ? QString() : r.section(kSaltoImportacion, 0, 0);
}

// A number of the document, its decimal comma made a point; refused unless it reads as the
// exchange files' numbers read (NumeroEDI: no "NaN", no more digits than a real keeps).
QString NumeroImportacion(const QString &Nombre, const QString &Valor)
{
    QString v = Valor.trimmed();
    // An absent number is not an error. It stays empty in the row and does not become 0.
    if (v.isEmpty()) return v;
    // The check has to see the text before its spaces and comma are rewritten. An accepted "12,5"
    // leaves as "12.5"; a refused text is quoted in the message as the document wrote it.
    if (!NumeroEDI(v)) throw TFallo{QStringLiteral("El valor de ") + Nombre + QStringLiteral(" no es un número: ") + Valor};
    v.remove(u' ');
    v.replace(u',', u'.');
    return v;
}

// A date of the document in the regional short form, as the SQL layer writes a date.
QString FechaImportacion(const QString &Nombre, const QString &Valor)
{
    // A blank date is allowed and stays empty; only a text that is present but unreadable stops
    // the import.
    if (Valor.trimmed().isEmpty()) return QString();
    TDateTime fecha = 0;
    if (!TryStrToDate(Valor.trimmed(), fecha))
        throw TFallo{QStringLiteral("El valor de ") + Nombre + QStringLiteral(" no es una fecha: ") + Valor};
    // The output order is fixed whatever the regional settings are. Where the short date is day
    // first, "05/03/2024" gives "2024-03-05".
    return FormatDateTime(QStringLiteral("yyyy-mm-dd"), fecha);
}


} // namespace

// Returns the number of the offer written, or 0 with the reason in Motivo. A NumeroOferta of 0
// asks for the next free number; any other value is used as given. Exceptions other than TFallo
// reach the caller, after the transaction has been undone. A supplier, address, carrier or article
// that isn't found does not stop the import: its code is left empty.
int TMDOdette::ImportarOfertaUBLTeskaNet(const QString &FicheroTeskaNetXML, int NumeroOferta, QString &Motivo)
{
    Motivo.clear();
    TbcQBX::TDocumentoUBLLeido documento;
    {
        // The reader lives only in this block, while the document it fills is declared outside and
        // outlasts it.
        TbcQBX qbx;
        const QString r = qbx.LeerDocumentoOfertaUBL(FicheroTeskaNetXML, documento);
        // The reader reports failure in its returned text, so the prefix is the only thing that
        // tells an error from a result.
        if (r.startsWith(QLatin1String("Error:"))) {
            MensajeSegunSilencio(r);
            Motivo = r;
            return 0;
        }
    }
    // Every value as the document holds it, its line breaks (as CR LF) and "·" part of it.
    using TPares = QList<std::pair<QString, QString>>;
    // Finds a value by name, ignoring case; the first pair wins when a name is repeated. A missing
    // name and an empty value both give an empty string. The pairs are a parameter so that the
    // header and each line share the same search.
    const auto valor = [](const QString &Nombre, const TPares &Pares) {
        for (const auto &[nombre, v] : Pares)
            if (nombre.compare(Nombre, Qt::CaseInsensitive) == 0) return AdjustLineBreaks(v);
        return QString();
    };
    const TPares &cabecera = documento.Cabecera;
    const QString cif = valor(QStringLiteral("CIF"), cabecera).trimmed();
    // The tax number is the only header value that must be present. It is tested before the
    // transaction opens, so this return has nothing to undo.
    if (cif.isEmpty()) {
        Motivo = QStringLiteral("El archivo XML no tiene el CIF/NIF definido.");
        return 0;
    }
    const QStringList archivos = documento.Adjuntos.split(kSaltoImportacion, Qt::SkipEmptyParts);
    const QString suOferta = valor(QStringLiteral("NumeroOferta"), cabecera).trimmed();

    // The column order matters: the code below reads the answer by position, 0 for the code, 1 the
    // name, 2 the payment method and 3 the currency. Ordering by Codigo makes the choice
    // repeatable when several suppliers share a tax number.
    const auto sqlProveedor = [](const QString &c) {
        return QStringLiteral("SELECT TOP 1 Codigo, Nombre, CodigoFPago, CodigoMoneda FROM PROVEEDR   WHERE CIF = ") +
               Entrecomillar(c) + QStringLiteral("  ORDER BY Codigo");
    };
    QString proveedor = PrimerValorImportacion(sqlProveedor(cif));
    // The second try drops the first two characters, for masters that keep the number without its
    // country prefix: "ESB00000000" is looked up again as "B00000000". The length test keeps the
    // shortened text from being empty.
    if (proveedor.isEmpty() && cif.size() > 2) proveedor = PrimerValorImportacion(sqlProveedor(cif.mid(2)));
    // An unknown supplier gives a list with one empty text. value() answers with an empty string
    // past the end, so the four fields come out empty without a separate test.
    const QStringList p = proveedor.split(u'|');
    const QString codigoProveedor = p.value(0).trimmed(), nombreProveedor = p.value(1).trimmed();
    const QString direccion = PrimerValorImportacion(
        QStringLiteral("SELECT TOP 1 Codigo FROM DIRRECEP   WHERE Direccion = ") +
        Entrecomillar(valor(QStringLiteral("DIRRECEP_Direccion"), cabecera)) + QStringLiteral("  ORDER BY Codigo"));
    const QString transporte = PrimerValorImportacion(
        QStringLiteral("SELECT TOP 1 Codigo FROM TRANSPRT   WHERE Nombre = ") +
        Entrecomillar(valor(QStringLiteral("TRANSPRT_Nombre"), cabecera)) + QStringLiteral("  ORDER BY Codigo"));

    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.IniciarTransaccion"));
    // A transaction that is already open is refused, not joined, because the rollback in the
    // catches below would also undo the caller's work.
    if (TransaccionEnCurso || !fGENEINIC->IniciarTransaccion()) {
        Motivo = QStringLiteral("Error: No ha sido posible iniciar la importación de la oferta.");
        return 0;
    }
    int numero = NumeroOferta;
    // Collects the paths of the files stored so far. They are deleted from disk at the very end,
    // when the commit can no longer fail.
    QStringList guardados;
    try {
        if (numero == 0) {
            bool ok = false;
            numero = PrimerValorImportacion(QStringLiteral("SELECT MAX(NumeroOferta) FROM OFERTAP")).trimmed().toInt(&ok);
            // With no offers yet the maximum doesn't convert and counts as 0, so the first offer
            // is number 1; a maximum of 41 gives 42.
            numero = (ok ? numero : 0) + 1;
        }
        const QString n = QString::number(numero);
        // Both dates are converted once, before the first insert, and the same texts are repeated
        // on every line.
        const QString fechaOferta = FechaImportacion(QStringLiteral("FechaOferta"), valor(QStringLiteral("FechaOferta"), cabecera));
        const QString fechaValidez =
            FechaImportacion(QStringLiteral("FechaValidez"), valor(QStringLiteral("FechaValidez"), cabecera));
        TFilaInsercion fila(QStringLiteral("OFERTAP"));
        fila.Par(QStringLiteral("NumeroOferta"), n);
        fila.Par(QStringLiteral("Fecha"), fechaOferta);
        fila.Par(QStringLiteral("FechaValidez"), fechaValidez);
        fila.Par(QStringLiteral("CodigoProveedor"), codigoProveedor);
        fila.Par(QStringLiteral("CodigoDireccionRecepcion"), direccion.trimmed());
        fila.Par(QStringLiteral("Nombre"), nombreProveedor);
        // These names are the same in the document and in the table, so one list drives both the
        // reading and the column.
        for (const char *c : {"RazonSocial", "Direccion", "CodigoPostal", "Poblacion", "Provincia", "Pais"})
            fila.Par(QLatin1String(c), valor(QLatin1String(c), cabecera));
        // Payment method and currency come from the supplier's master record, not from the
        // document.
        fila.Par(QStringLiteral("CodigoFPago"), p.value(2).trimmed());
        fila.Par(QStringLiteral("CodigoMoneda"), p.value(3).trimmed());
        fila.Par(QStringLiteral("Cambio"), QStringLiteral("1"));
        fila.Par(QStringLiteral("EstadoGlobal"), QStringLiteral("Ofertada"));
        fila.Par(QStringLiteral("CodigoTransporte"), transporte.trimmed());
        for (const char *c : {"DtoPPago", "RgoFinanciacion", "DtoComercial", "DtoEspecial"})
            fila.Par(QLatin1String(c), NumeroImportacion(QLatin1String(c), valor(QLatin1String(c), cabecera)));
        fila.Par(QStringLiteral("TipoPortes"), valor(QStringLiteral("TipoPortes"), cabecera));
        fila.Par(QStringLiteral("Observaciones"), valor(QStringLiteral("Observaciones"), cabecera));
        fila.Par(QStringLiteral("SuOferta"), suOferta);
        // The header is tried again a bounded number of times with the same number.
        bool escrita = false;
        for (int intento = 0; intento < kIntentosCabecera && !escrita; ++intento)
            escrita = TModuloDatos::InsertSQL(fila, QStringLiteral("Database"), QString());
        if (!escrita) throw TFallo{QStringLiteral("No ha sido posible grabar la oferta N.") + n};

        // Turns the name of a file that couldn't be stored into a TFallo, so a single failed file
        // undoes the whole offer. Clave identifies the files within the document; Tabla and
        // ClaveTabla identify the row they are attached to.
        const auto guardar = [&](const QString &Clave, const QString &Tabla, const QString &ClaveTabla) {
            const QString noGuardado = importacionxml::GuardarArchivosEntrada(archivos, Clave, Tabla, ClaveTabla, guardados);
            if (!noGuardado.isEmpty()) throw TFallo{QStringLiteral("No ha sido posible guardar el archivo ") + noGuardado};
        };
        // The supplier's own offer number is the key to the files. Without it neither header nor
        // lines store any, and the files stay on disk.
        if (!suOferta.isEmpty()) guardar(suOferta, QStringLiteral("OFERTAP"), n);

        const QString cantidadTexto = valor(QStringLiteral("CantidadLineas"), cabecera).trimmed();
        // A blank count is valid and means an offer without lines, so the flag starts true for it.
        // "abc", "2.5" and "-1" are refused.
        bool okCantidad = cantidadTexto.isEmpty();
        const int cantidad = cantidadTexto.isEmpty() ? 0 : cantidadTexto.toInt(&okCantidad);
        if (!okCantidad || cantidad < 0)
            throw TFallo{QStringLiteral("El valor de CantidadLineas no es un número entero: ") + cantidadTexto};
        for (int i = 1; i <= cantidad; ++i) {
            // Lines count from 1 and the list from 0. value() gives an empty list when the count
            // goes past the lines that were read.
            const TPares l = documento.Lineas.value(i - 1);
            QString articulo, descripcion, ampliada;
            const QString codigo = valor(QStringLiteral("CodigoArticulo"), l).trimmed();
            const QString alternativo = valor(QStringLiteral("PROVARTI_CodigoAlternativo"), l).trimmed();
            if (!codigo.isEmpty()) {
                // The article code is taken from the master's answer, not from the document, so a
                // code the master doesn't know leaves articulo empty and opens the way to the
                // search below.
                articulo = PrimerValorImportacion(QStringLiteral("SELECT Codigo FROM ARTICULO WHERE Codigo = ") + Entrecomillar(codigo));
                descripcion = PrimerValorImportacion(QStringLiteral("SELECT Descripcion FROM ARTICULO WHERE Codigo = ") +
                                                     Entrecomillar(articulo));
                ampliada = PrimerValorImportacion(QStringLiteral("SELECT DescripcionAmpliada FROM ARTICULO WHERE Codigo = ") +
                                                  Entrecomillar(articulo));
            }
            if (articulo.isEmpty() && !alternativo.isEmpty()) {
                // The text starts with the bare supplier code because each of the three statements
                // ends in "CodigoProveedor = ". Change the two halves together.
                const QString donde = Entrecomillar(codigoProveedor) + QStringLiteral("    AND CodigoAlternativo = ") +
                                      Entrecomillar(alternativo);
                // MIN reduces several articles under the same alternative code to one, the lowest.
                articulo = PrimerValorImportacion(
                    QStringLiteral("SELECT MIN(CodigoArticulo) FROM PROVARTI   WHERE CodigoProveedor = ") + donde);
                descripcion = PrimerValorImportacion(QStringLiteral("SELECT Descripcion FROM PROVARTI   WHERE CodigoProveedor = ") + donde);
                ampliada = PrimerValorImportacion(
                    QStringLiteral("SELECT DescripcionAmpliada FROM PROVARTI   WHERE CodigoProveedor = ") + donde);
            }
            // The document's text is only a fallback for a description the masters don't give, and
            // it is cut to 40 characters here.
            if (descripcion.isEmpty()) descripcion = valor(QStringLiteral("Descripcion"), l).left(40);
            if (ampliada.isEmpty()) ampliada = valor(QStringLiteral("DescripcionAmpliada"), l);
            const QString posicion = QString::number(i);
            TFilaInsercion filaLinea(QStringLiteral("LOFERTAP"));
            filaLinea.Par(QStringLiteral("NumeroOferta"), n);
            // The stored line number is the position in the document, not the number the supplier
            // gave the line.
            filaLinea.Par(QStringLiteral("Linea"), posicion);
            filaLinea.Par(QStringLiteral("CodigoArticulo"), articulo.trimmed());
            filaLinea.Par(QStringLiteral("Descripcion"), descripcion);
            filaLinea.Par(QStringLiteral("DescripcionAmpliada"), ampliada);
            for (const char *c : {"Cantidad", "Precio", "Dto1", "Dto2", "Dto3", "Importe", "PorcentajeIVA", "PorcentajeRgo"})
                filaLinea.Par(QLatin1String(c), NumeroImportacion(QLatin1String(c), valor(QLatin1String(c), l)));
            filaLinea.Par(QStringLiteral("CodigoProveedor"), codigoProveedor);
            filaLinea.Par(QStringLiteral("Version"), valor(QStringLiteral("Version"), l));
            filaLinea.Par(QStringLiteral("FechaEntrega"),
                FechaImportacion(QStringLiteral("FechaEntrega"), valor(QStringLiteral("FechaEntrega"), l)));
            filaLinea.Par(QStringLiteral("Estado"), QStringLiteral("Ofertada"));
            filaLinea.Par(QStringLiteral("UnidadMedida"), valor(QStringLiteral("UnidadMedida"), l));
            filaLinea.Par(QStringLiteral("FechaOferta"), fechaOferta);
            filaLinea.Par(QStringLiteral("FechaValidez"), fechaValidez);
            filaLinea.Par(QStringLiteral("Cantidad2"), NumeroImportacion(QStringLiteral("Cantidad2"), valor(QStringLiteral("Cantidad2"), l)));
            // The insert's own result and the transaction's error flag are both asked; either one
            // abandons the offer.
            if (!TModuloDatos::InsertSQL(filaLinea, QStringLiteral("Database"), QString()) ||
                ErrorEnTransaccion)
                throw TFallo{QStringLiteral("No ha sido posible grabar la línea ") + posicion + QStringLiteral(" de la oferta N.") + n};
            if (!suOferta.isEmpty())
                guardar(suOferta + u'|' + valor(QStringLiteral("Linea"), l).trimmed(), QStringLiteral("LOFERTAP"), n + u'|' + posicion);
        }
        // The flag is tested first, so a transaction marked with an error is never sent to commit.
        // A commit that fails goes through the same catch as any other failure.
        if (ErrorEnTransaccion || !fGENEINIC->FinalizarTransaccion())
            throw TFallo{QStringLiteral("No ha sido posible grabar la oferta N.") + n};
    } catch (const TFallo &f) {
        if (TransaccionEnCurso) fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        Motivo = QStringLiteral("Error: ") + f.Motivo;
        return 0;
    } catch (...) {
        // Catches whatever is not a TFallo only to close the transaction, then passes it on
        // unchanged.
        if (TransaccionEnCurso) fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        throw;
    }
    // Only the files now stored with the offer leave the disk.
    for (const QString &g : guardados) QFile::remove(g);
    return numero;
}

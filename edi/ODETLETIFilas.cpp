// TfODETLETI: the rows of the print engine, one per printed label. The label counter is read
// and stored under the named lock of the Odette run; codes reach SQL as quoted literals (quotes
// doubled) and numbers as integers only.
#include "edi/ODETLETI.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/dialogos/ListadoDocumentoComun.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/GeneinicRequeridos.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "sales/FilasImpresionVenta.h"
#include "warehouse/AlmamoduSQL.h"

#include <QBuffer>
#include <QCoreApplication>

#include <iterator>
#include <memory>

using listado_documento::EscribirColumna;
using listado_documento::EscribirTexto;

namespace {

// Must stay equal to the item the form puts in FechaEnvio and to the text ValidacionDatosOK
// exempts; otherwise the keyword would be read as a typed date.
const QString kFechaEtiqueta = QStringLiteral("Fecha Etiqueta");
// The value of PARAODET.TipoContadorEtiquetas that makes serials come from the shared counter.
// With another value they start from the record's own serial and the counter is not stored.
const QString kContadorEtiquetas = QStringLiteral("Contador Etiquetas");

// A missing column and a null both give the empty text, so callers can ask for optional columns
// and compare the answer directly.
QString TextoEtiquetaOdette(TDataSet *Fila, const char *Campo)
{
    const TField *f = Fila->FindField(QLatin1String(Campo));
    return f && !f->IsNull() ? f->AsString() : QString();
}

// Encodes the picture as PNG in memory, the form in which the graphic columns receive it. The
// buffer writes straight into datos. A null image cannot be saved and gives an empty array.
QByteArray BytesImagen(const QImage &Imagen)
{
    QByteArray datos;
    QBuffer b(&datos);
    b.open(QIODevice::WriteOnly);
    Imagen.save(&b, "PNG");
    return datos;
}

// Keeps the last two digits and pads with a zero: 2024 gives "24" and 5 gives "05".
QString DosDigitos(int Valor)
{
    return QStringLiteral("%1").arg(Valor % 100, 2, 10, QLatin1Char('0'));
}

// An identifier between brackets, when there is one.
QString EntreParentesis(const QString &Texto)
{
    return Texto.isEmpty() ? QString() : u'(' + Texto + u')';
}

} // namespace

QString TfODETLETI::ScriptTemporal()
{
    // Each entry is name/type/size, with a star on the columns of the primary index.
    // RellenarEtiqueta copies the record's fields by matching names, so renaming a column here
    // silently stops its field from being copied. The names it writes explicitly must exist here
    // too.
    static const char *const columnas[] = {
        "CodigoEtiqueta/ftString/20/*",    "NumeroSerie/ftInteger/0/*",       "NumeroCopias/ftInteger/0",
        "CodigoImpreso/ftString/20",       "Receptor/ftMemo/10",              "MuellePuerta/ftMemo/10",
        "OpcNumeroDocumento/ftString/20",  "NumeroDocumento/ftString/20",     "DireccionProveedor/ftMemo/10",
        "OpcPeso/ftString/5",              "PesoNeto/ftFloat/0",              "PesoBruto/ftFloat/0",
        "NumeroBultos/ftString/10",        "Referencia/ftString/20",          "OpcCantidad/ftString/10",
        "Cantidad/ftFloat/0",              "Descripcion/ftMemo/10",           "IdtReferenciaProveedor/ftString/10",
        "ReferenciaProveedor/ftString/30", "CodigoProveedor/ftString/20",     "Fecha/ftString/12",
        "ModalidadIngenieria/ftString/20", "OpcNumeroSerie/ftString/25",      "OpcNumeroLote/ftString/20",
        "NumeroLote/ftString/20",          "DireccionRemitente/ftString/100", "SimboloVSPReferencia/ftGraphic/0",
        "SimboloVSPNumeroLote/ftGraphic/0", "SimboloAQPNumeroLote/ftGraphic/0", "NumeroAlbaran/ftInteger/0",
        "LineaAlbaran/ftSmallint/0",       "CodigoCliente/ftInteger/0",       "DesdeEtiqueta/ftInteger/0",
        "HastaEtiqueta/ftInteger/0",       "SuPedido/ftString/20",            "Dia/ftString/2",
        "Mes/ftString/2",                  "Ano/ftString/2"};
    return filasimpresion::DefinicionTabla(QStringLiteral("Tabla Temporal"), columnas, int(std::size(columnas)),
                                           QStringLiteral("/I/1/<Primary>/CodigoEtiqueta;NumeroSerie"));
}

QString TfODETLETI::ScriptLTemporal()
{
    // The engine ties a lines table to the labels; the labels have no lines.
    static const char *const columnas[] = {"CodigoEtiqueta/ftString/20/*", "NumeroSerie/ftInteger/0/*", "Linea/ftSmallint/0/*"};
    // The key repeats the label's two key columns and adds Linea, which is how a line would find
    // its label.
    return filasimpresion::DefinicionTabla(QStringLiteral("Tabla Temporal 1"), columnas, int(std::size(columnas)),
                                           QStringLiteral("/I/1/<Primary>/CodigoEtiqueta;NumeroSerie;Linea"));
}

// Empties the temporal, opens the records of the range and, under the lock, gives each record its
// number of labels through RellenarEtiqueta. The counter is read after the lock is taken and
// stored before it is released, so the serials handed out in between belong to this run alone.
void TfODETLETI::RellenarEtiquetas(TfGENELIMP &Motor)
{
    TKRMTable *cab = Motor.Temporal;
    // Both ends of the range are included and codes compare as text. The order by code also
    // decides the order in which the counter's serials are handed out.
    auto registros = almacen::Abrir(nullptr, QStringLiteral("SELECT * FROM ODETTE WHERE CodigoEtiqueta >= ") + Entrecomillar(DesdeCodigo->text())
                                                 + QStringLiteral(" AND CodigoEtiqueta <= ") + Entrecomillar(HastaCodigo->text())
                                                 + QStringLiteral(" ORDER BY CodigoEtiqueta"));
    // Emptied before the query's result is tested, so a failed query leaves no rows of an earlier
    // run to print.
    cab->EmptyTable();
    if (!registros) return;
    // ValidacionDatosOK has checked this text. A zero would add no rows and leave the counter
    // alone.
    const int porRegistro = NumeroEtiquetas->text().trimmed().toInt();
    TModuloDatos &modulo = ModuloDatosRequerido("TModuloDatos.LockTableON");
    // The counter is read and stored under the lock the Odette run takes: another workstation
    // listing labels waits for this one's serials to be stored.
    modulo.LockTableON(BloqueoEtiquetasOdette());
    // Everything between taking and releasing the lock sits in this block, so an exception from a
    // query or a row cannot leave the lock held.
    try {
        const QString tipoContador = almacen::PrimerValor(QStringLiteral("SELECT TipoContadorEtiquetas FROM PARAODET"));
        const QString remitente = almacen::PrimerValor(QStringLiteral("SELECT DireccionRemitente FROM PARAODET"));
        // The stored value is the next serial to use, not the last one used. With 100 stored, two
        // records of three labels take 100 to 105 and 106 is written back.
        const int contador = int(almacen::PrimerNumero(QStringLiteral("SELECT ContadorEtiquetas FROM PARAODET")));
        int n = contador;
        // Reset before the loop so that an earlier cancellation does not stop this run.
        ListadoCancelado = false;
        for (; !registros->Eof(); registros->Next()) {
            // Lets the interface handle a cancellation while the rows are made; it takes effect
            // between records, never in the middle of one record's labels.
            QCoreApplication::processEvents();
            if (ListadoCancelado) break;
            // Without the counter, the record's own serial numbers its first label and the
            // others follow it, so no two rows share a code and a serial.
            int propia = 0;
            const bool conSerie = TryStrToInt(TextoEtiquetaOdette(registros.get(), "NumeroSerie").trimmed(), propia);
            for (int i = 0; i < porRegistro; ++i) {
                // The "+ i" belongs to the second branch only, as n already advances with each
                // label. A record with serial 40 and three labels gets 40, 41 and 42; one without
                // a readable serial gets 1, 2 and 3.
                const int serie = tipoContador == kContadorEtiquetas ? n : (conSerie ? propia : 1) + i;
                RellenarEtiqueta(cab, registros.get(), serie, tipoContador, remitente);
                ++n;
            }
        }
        // A cancelled run also comes through here, so the serials of the rows already made are
        // still counted. When no label was made, n equals contador and nothing is written.
        if (tipoContador == kContadorEtiquetas && contador < n) {
            const almacen::Respuesta r = almacen::Ejecutar(QStringLiteral("UPDATE PARAODET SET ContadorEtiquetas = ") + QString::number(n));
            // A refused update is reported without raising, so the rows stay in the temporal.
            if (r.fallo) MensajeSegunSilencio(QStringLiteral("¡No ha sido actualizado el contador de etiquetas!. Motivo: ") + r.texto);
        }
    } catch (...) {
        modulo.LockTableOFF();
        throw;
    }
    modulo.LockTableOFF();
}

// Writes one label as a single appended row. The record's fields are copied first and the later
// steps overwrite some of them, so the order matters: an option text such as that of
// OpcNumeroSerie arrives raw and is then replaced by its bracketed identifier. An option value
// that no branch lists keeps the copied text. The row is posted at the end or cancelled as a
// whole.
void TfODETLETI::RellenarEtiqueta(TKRMTable *Cabecera, TDataSet *Registro, int Serie, const QString &TipoContador,
                                  const QString &DireccionRemitente)
{
    const auto texto = [&](const char *campo) { return TextoEtiquetaOdette(Registro, campo); };
    Cabecera->Append();
    try {
        // 1. Every field of the record into the column of its name; the serial and the date are
        // the label's own below.
        for (const TField *f : Registro->Fields()) {
            // Fields without a column of the same name are skipped, and nulls leave the column
            // unset.
            const QString nombre = f->FieldName();
            if (f->IsNull() || nombre == QLatin1String("NumeroSerie") || nombre == QLatin1String("Fecha") || !Cabecera->FindField(nombre))
                continue;
            EscribirColumna(Cabecera, nombre, f->Value());
        }
        EscribirColumna(Cabecera, QStringLiteral("NumeroSerie"), Variant(Serie));
        // 2.
        EscribirColumna(Cabecera, QStringLiteral("NumeroCopias"), Variant(NumeroCopias->text().trimmed().toInt()));
        // 3. The symbols.
        const QString opcReferencia = texto("OpcReferencia"), opcLote = texto("OpcNumeroLote");
        if (opcReferencia == QLatin1String("Con Simbolo VSP"))
            EscribirColumna(Cabecera, QStringLiteral("SimboloVSPReferencia"), Variant(BytesImagen(BMPSimboloVSP)));
        // Separate tests rather than an else chain, because "Con Simbolos VSP/AQP" satisfies this
        // one and the next and fills both picture columns.
        if (opcLote == QLatin1String("Con Simbolo VSP") || opcLote == QLatin1String("Con Simbolos VSP/AQP"))
            EscribirColumna(Cabecera, QStringLiteral("SimboloVSPNumeroLote"), Variant(BytesImagen(BMPSimboloVSP)));
        if (opcLote == QLatin1String("Con Simbolo AQP") || opcLote == QLatin1String("Con Simbolos VSP/AQP"))
            EscribirColumna(Cabecera, QStringLiteral("SimboloAQPNumeroLote"), Variant(BytesImagen(BMPSimboloAQP)));
        // 4. and 5. The document number's identifier; a dispatch-advice label names its note line.
        const QString opcDocumento = texto("OpcNumeroDocumento");
        if (opcDocumento == QLatin1String("Numero AVIEXP")) {
            EscribirTexto(Cabecera, QStringLiteral("OpcNumeroDocumento"), QStringLiteral("(N)"));
            const QString documento = texto("NumeroDocumento");
            int albaran = 0, linea = 0;
            const bool conAlbaran = TryStrToInt(documento.section(u'/', 0, 0).trimmed(), albaran);
            const bool conLinea = documento.contains(u'/') && TryStrToInt(documento.section(u'/', 1, 1).trimmed(), linea);
            if (conAlbaran) EscribirColumna(Cabecera, QStringLiteral("NumeroAlbaran"), Variant(albaran));
            if (conLinea) EscribirColumna(Cabecera, QStringLiteral("LineaAlbaran"), Variant(linea));
            if (conAlbaran) {
                // The customer comes from the delivery note itself. If the answer is not an
                // integer, the customer code and the customer's own format are both left out.
                const QString cliente = almacen::PrimerValor(QStringLiteral("SELECT CodigoCliente FROM ALBARAN WHERE NumeroAlbaran = ")
                                                             + QString::number(albaran));
                int codigoCliente = 0;
                if (TryStrToInt(cliente, codigoCliente)) {
                    EscribirColumna(Cabecera, QStringLiteral("CodigoCliente"), Variant(codigoCliente));
                    // The customer's instructions may name a format under ImpresoEtiquetaODETTE;
                    // it goes into CodigoImpreso of this row, so labels of different customers in
                    // one run can differ.
                    if (auto c = almacen::Abrir(nullptr, QStringLiteral("SELECT Instrucciones FROM CLIENTE WHERE Codigo = ")
                                                             + QString::number(codigoCliente));
                        c && !c->Eof())
                        EscribirTexto(Cabecera, QStringLiteral("CodigoImpreso"),
                                      ObtenerValorParametro(QStringLiteral("ImpresoEtiquetaODETTE"), TextoEtiquetaOdette(c.get(), "Instrucciones")));
                }
                // Stands outside the customer test, so the order reference needs only the note and
                // its line. The delivery line leads to the order through NumeroRegistro.
                if (conLinea)
                    EscribirTexto(Cabecera, QStringLiteral("SuPedido"),
                                  almacen::PrimerValor(QStringLiteral("SELECT P.SuPedido FROM LALBARAN L JOIN PEDIDO P ON P.NumeroRegistro = "
                                                                      "L.NumeroRegistro WHERE L.NumeroAlbaran = ")
                                                       + QString::number(albaran) + QStringLiteral(" AND L.Linea = ") + QString::number(linea)));
            }
        } else if (opcDocumento == QLatin1String("Numero Pedido")) {
            EscribirTexto(Cabecera, QStringLiteral("OpcNumeroDocumento"), QStringLiteral("(K)"));
        } else if (opcDocumento == QLatin1String("Numero DELINS")) {
            EscribirTexto(Cabecera, QStringLiteral("OpcNumeroDocumento"), QStringLiteral("(16K)"));
        }
        // 6. The identifiers between brackets.
        EscribirTexto(Cabecera, QStringLiteral("OpcPeso"), u'(' + texto("OpcPeso") + u')');
        // An empty identifier leaves the column empty instead of showing a bare pair of brackets.
        EscribirTexto(Cabecera, QStringLiteral("OpcCantidad"), EntreParentesis(texto("OpcCantidad")));
        EscribirTexto(Cabecera, QStringLiteral("IdtReferenciaProveedor"), EntreParentesis(texto("IdtReferenciaProveedor")));
        // 7. The label date: the send date typed, or the record's own.
        TDateTime fecha = 0;
        // Kept apart from the date's value, as zero is itself a valid TDateTime and cannot mean
        // "no date".
        bool conFecha = false;
        if (FechaEnvio->Text() != kFechaEtiqueta) {
            // A text that does not read as a date leaves conFecha false, and the day, month and
            // year columns stay unwritten.
            conFecha = TryStrToDate(FechaEnvio->Text(), fecha);
        } else if (const TField *f = Registro->FindField(QStringLiteral("Fecha")); f && !f->IsNull() && f->AsDateTime() > 1) {
            // Reached only for values above 1: TDateTime counts days from the end of 1899, so a
            // zero stored as an empty date is not printed.
            fecha = f->AsDateTime();
            conFecha = true;
        }
        QString textoFecha;
        if (conFecha) {
            int ano = 0, mes = 0, dia = 0;
            DecodeDate(fecha, ano, mes, dia);
            // Year, month, day with two digits each: 5 March 2024 becomes "240305". The three
            // parts also go to their own columns, for formats that print them apart.
            textoFecha = DosDigitos(ano) + DosDigitos(mes) + DosDigitos(dia);
            EscribirTexto(Cabecera, QStringLiteral("Dia"), DosDigitos(dia));
            EscribirTexto(Cabecera, QStringLiteral("Mes"), DosDigitos(mes));
            EscribirTexto(Cabecera, QStringLiteral("Ano"), DosDigitos(ano));
        }
        // 8. The date's identifier.
        const QString opcFecha = texto("OpcFecha");
        // The letter is added after the parts are stored, so it reaches only the joined text: a
        // send date of 5 March 2024 becomes "D240305". Other values of OpcFecha add no letter.
        if (opcFecha == QLatin1String("Fecha Envio")) textoFecha.prepend(u'D');
        else if (opcFecha == QLatin1String("Fecha Produccion")) textoFecha.prepend(u'P');
        else if (opcFecha == QLatin1String("F.Ult.Uso Producto")) textoFecha.prepend(u'U');
        // The column is text and was left out of the field copy, so this is the only place it is
        // set.
        EscribirTexto(Cabecera, QStringLiteral("Fecha"), textoFecha);
        // 9. The serial number's identifier.
        const QString opcSerie = texto("OpcNumeroSerie");
        // Replaces the option's text, copied with the record's fields, by the identifier of a
        // single, multiple or mixed-load label.
        if (opcSerie == QLatin1String("Etiq.Identificacion")) EscribirTexto(Cabecera, QStringLiteral("OpcNumeroSerie"), QStringLiteral("(S)"));
        else if (opcSerie == QLatin1String("Etiq.Maestra Multiple")) EscribirTexto(Cabecera, QStringLiteral("OpcNumeroSerie"), QStringLiteral("(M)"));
        else if (opcSerie == QLatin1String("Etiq.Maestra Carga Multiple"))
            EscribirTexto(Cabecera, QStringLiteral("OpcNumeroSerie"), QStringLiteral("(G)"));
        // 10. The package serials of a counter by label code.
        if (TipoContador == QLatin1String("Codigo Etiqueta")) {
            // These serials start from the record's own number, not from Serie, which differs
            // between the labels of one record.
            int propia = 0, bultos = 0;
            if (TryStrToInt(texto("NumeroSerie").trimmed(), propia)) {
                // The packages follow the label's own serial: serial 40 with 5 packages gives 41
                // to 45. Without a readable NumeroBultos only the first of the two is written.
                EscribirColumna(Cabecera, QStringLiteral("DesdeEtiqueta"), Variant(propia + 1));
                if (TryStrToInt(texto("NumeroBultos").trimmed(), bultos))
                    EscribirColumna(Cabecera, QStringLiteral("HastaEtiqueta"), Variant(propia + bultos));
            }
        }
        // 11.
        EscribirTexto(Cabecera, QStringLiteral("DireccionRemitente"), DireccionRemitente);
        // 12.
        Cabecera->Post();
    } catch (...) {
        // A failure before or during Post leaves the row in insertion; cancelling removes the
        // half-filled label. The test avoids a cancel when no edit is open. The exception goes on
        // to RellenarEtiquetas, which releases the lock.
        if (Cabecera->State() != TDataSetState::dsBrowse) Cabecera->Cancel();
        throw;
    }
}

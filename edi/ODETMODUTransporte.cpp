// The EDI service providers: the connection tests over PARAODET.CfgEDI, sending a generated
// file to EDICOM (TbcEDICOM) or EDIVERSA (FTP), EDIVERSA's delivery acknowledgements, the
// download of one inbound document, the list of inbound documents of every provider, and the
// LOGEDI rows of what was sent or generated.
#include "edi/ODETMODU.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/FilaInsercion.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiArchivos.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/comlib/CifradoSecretos.h"
#include "platform/comlib/bcEDICOM.h"
#include "platform/db/Field.h"
#include "platform/net/ClienteFTP.h"
#include "platform/rtl/Cp1252.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrConvert.h"
#include "platform/rtl/Variant.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Moves EDI documents between the program and its providers, and records the outcome in LOGEDI.
// Each operation re-reads its provider's section of PARAODET.CfgEDI and then talks to EDICOM
// through TbcEDICOM, or to EDIVERSA and NEXMART through an FTP session built from that section. An
// EDICOM send is logged at once, whereas an EDIVERSA upload is logged only when
// ComprobarDocumentoEDIVERSA looks for its acknowledgement. Inbound documents are first listed
// into a temporary table, whose Origen and Referencia are what DescargarDocumentoEDI needs to
// fetch one. Failed FTP logins end quietly, but a failed folder change, listing or required
// deletion raises ETransporteEDI, so callers must expect both.
bool TMDOdette::GrabarLogEDI(const QString &TipoDocumento, const QString &NumeroDocumento, const QString &Situacion,
                             const QString &IdDocumentoEDI)
{
    // The row's Id comes from the data module's counter, so without that module nothing is
    // inserted and the caller gets false.
    if (!ModuloDatos) return false;
    const auto fecha = [](TDateTime f) { return ConvertirVariantEnTexto(Variant::fromDateTime(f), QStringLiteral("Desentrecomillar")); };
    // The provider's answer (the document's identifier there) is stored as it came.
    TFilaInsercion fila(QStringLiteral("LOGEDI"));
    fila.Par(QStringLiteral("Id"), QString::number(ModuloDatos->ContadorLinea(QStringLiteral("LOGEDI"), 1)));
    fila.Par(QStringLiteral("TipoDocumento"), TipoDocumento);
    fila.Par(QStringLiteral("NumeroDocumento"), NumeroDocumento);
    fila.Par(QStringLiteral("Situacion"), Situacion);
    fila.Par(QStringLiteral("Fecha"), fecha(Date()));
    fila.Par(QStringLiteral("Hora"), fecha(Now()));
    fila.Par(QStringLiteral("IdDocumentoEDI"), IdDocumentoEDI);
    return TModuloDatos::InsertSQL(fila, QStringLiteral("Database"), QStringLiteral("Silenciosa"));
}

namespace {

// Separates the lines of CfgEDI, and also anchors the mailbox search in ClientePorBuzon, where
// both ends of a line must match.
const QString kSaltoEDI = QStringLiteral("\r\n");
constexpr int kIntentosTransferencia = 11;

// The section's body of PARAODET.CfgEDI, read anew.
QString SeccionCfgEDI(TMDOdette &Modulo, const QString &Seccion)
{
    TModuloDatos::RefrescarTabla(Modulo.Parametros, QStringLiteral("Apertura/Cierre"));
    return ObtenerSeccion(Seccion, TextoCampoSiExiste(Modulo.Parametros, QStringLiteral("CfgEDI")));
}

// Reads the value that CfgEDIConClavesCifradas stores ciphered. It is deciphered at the point of
// use, so the section text passed around keeps the stored form.
QString Clave(const QString &Seccion) { return DescifrarSecreto(ObtenerValorParametro(QStringLiteral("ClaveAcceso"), Seccion)); }

// The FTP session of a provider's section. A port that is not a number raises the conversion
// error.
TConfiguracionFTP ConfiguracionFTPEDI(const QString &Seccion)
{
    TConfiguracionFTP c;
    c.Servidor = ObtenerValorParametro(QStringLiteral("Servidor"), Seccion).trimmed();
    const QString puerto = ObtenerValorParametro(QStringLiteral("Puerto"), Seccion).trimmed();
    bool ok = false;
    c.Puerto = puerto.toInt(&ok);
    // An empty Puerto also ends here, since toInt accepts "21" but neither "" nor "21a". The throw
    // comes before any session exists, so there is nothing to close.
    if (!ok) throw EConvertError(QStringLiteral("'") + puerto + QStringLiteral("' is not a valid integer value"));
    c.Usuario = ObtenerValorParametro(QStringLiteral("Usuario"), Seccion);
    c.Clave = Clave(Seccion);
    // Only SI turns TLS on, in any case and with blanks around it: " si " counts, while "1", "YES"
    // or a missing line leave it off.
    c.TLS = ObtenerValorParametro(QStringLiteral("TLS"), Seccion).trimmed().toUpper() == QLatin1String("SI");
    return c;
}

// The error of an FTP step that ends the operation; the session is closed first.
[[noreturn]] void FalloFTP(TClienteFTP &Ftp, const QString &Error)
{
    // Being noreturn, this can stand as a single statement after a failed step; the code that
    // follows it may rely on the step having succeeded.
    Ftp.Desconectar();
    throw ETransporteEDI(Error);
}

// A file transfer tried again at once after a failure, 11 times in all.
template <class F>
bool Reintentar(F &&Transferir)
{
    // The first success stops the loop, and there is no pause between attempts. The callers'
    // lambdas repeat the whole transfer each time, so what they do must bear being repeated.
    for (int i = 0; i < kIntentosTransferencia; ++i)
        if (Transferir()) return true;
    return false;
}

// The customer whose EDI mailbox (CadenaConexionEDI's NumeroBuzonPVA line) or delivery
// address's operational point is the mailbox; 0 and empty when none.
void ClientePorBuzon(const QString &Buzon, int &Codigo, QString &Nombre)
{
    // The customer's text is wrapped in line breaks so that its first and last lines match like
    // the inner ones, and the closing break keeps mailbox 123 from matching NumeroBuzonPVA=1234.
    // The mailbox goes through LiteralLike because LIKE would read a % or _ in it as a wildcard.
    // The outer join keeps customers that have no delivery address.
    const QString r = TMDOdette::PrimerValorEDI(
        QStringLiteral("SELECT TOP 1 CLIENTE.Codigo, CLIENTE.Nombre   FROM CLIENTE LEFT OUTER JOIN DIRCCION ON CLIENTE.Codigo = "
                       "DIRCCION.CodigoCliente   WHERE ( (")
        + Entrecomillar(kSaltoEDI) + QStringLiteral(" + CAST(CLIENTE.CadenaConexionEDI AS VARCHAR(MAX)) + ") + Entrecomillar(kSaltoEDI)
        + QStringLiteral(") LIKE ") + Entrecomillar(u'%' + kSaltoEDI + QStringLiteral("NumeroBuzonPVA=") + LiteralLike(Buzon) + kSaltoEDI + u'%')
        + QStringLiteral(" OR ") + QStringLiteral("        DIRCCION.PuntoOperacional = ") + Entrecomillar(Buzon)
        + QStringLiteral(" OR ") + QStringLiteral("        DIRCCION.PuntoOperacionalPedido = ") + Entrecomillar(Buzon)
        + QStringLiteral(")"));
    // The row arrives as code and name joined by a bar: "57|Talleres" gives 57 and "Talleres". An
    // empty answer gives 0 and an empty name.
    Codigo = StrToIntDef(r.section(u'|', 0, 0).trimmed(), 0);
    Nombre = r.section(u'|', 1, 1);
}

// A column the table lacks is skipped without error, so a temporary table with fewer fields can
// still receive rows.
void Asignar(TKRMTable *T, const char *Campo, const Variant &Valor)
{
    if (TField *f = T->FindField(QString::fromLatin1(Campo))) f->SetValue(Valor);
}

// One row of the inbound list.
void AgregarDocumento(TKRMTable *T, const QString &Id, TDateTime Fecha, TDateTime Hora, const QString &Buzon, const QString &Origen,
                      qint64 Tamanio, const QString &Referencia, const QString &Estado = QString())
{
    int cliente = 0;
    QString nombre;
    // Costs one query per document that has a mailbox. Without one, the row keeps customer 0 and
    // an empty name.
    if (!Buzon.isEmpty()) ClientePorBuzon(Buzon, cliente, nombre);
    T->Append();
    Asignar(T, "IdDocumento", Variant(Id));
    Asignar(T, "Fecha", Variant::fromDateTime(Fecha));
    Asignar(T, "Hora", Variant::fromDateTime(Hora));
    Asignar(T, "CodigoCliente", Variant(cliente));
    Asignar(T, "NombreCliente", Variant(nombre));
    Asignar(T, "Origen", Variant(Origen));
    Asignar(T, "Tamanio", Variant(int(Tamanio)));
    Asignar(T, "Referencia", Variant(Referencia));
    // Estado is written only when the caller gives one, so otherwise the field keeps whatever
    // Append left in it.
    if (!Estado.isEmpty()) Asignar(T, "Estado", Variant(Estado));
    T->Post();
}

} // namespace

// Returns the configuration with the plain ClaveAcceso values of the three provider sections
// ciphered and everything else unchanged, including line order and spacing. The result can be
// passed through again without ciphering a value twice.
QString TMDOdette::CfgEDIConClavesCifradas(const QString &CfgEDI)
{
    QStringList lineas = CfgEDI.split(kSaltoEDI);
    QString seccion;
    bool cambiada = false;
    for (QString &l : lineas) {
        const QString t = l.trimmed();
        if (t.startsWith(u'[')) {
            // The section is remembered in capitals for the lines below it, so "[edicom]" is
            // treated as "[EDICOM]". Lines before the first header belong to no section and are
            // left alone.
            seccion = t.toUpper();
            continue;
        }
        if (seccion != QLatin1String("[EDICOM]") && seccion != QLatin1String("[EDIVERSA]") && seccion != QLatin1String("[NEXMART]"))
            continue;
        // The first equals sign splits the line, so a password may contain others:
        // "ClaveAcceso=a=b" has the value "a=b".
        const qsizetype igual = l.indexOf(u'=');
        if (igual < 0 || l.left(igual).trimmed() != QLatin1String("ClaveAcceso")) continue;
        const QString valor = l.mid(igual + 1);
        // An empty value stays empty, so "no password" remains recognisable, and an already
        // ciphered one is not ciphered over itself.
        if (valor.isEmpty() || EsSecretoCifrado(valor)) continue;
        l = l.left(igual + 1) + CifrarSecreto(valor);
        cambiada = true;
    }
    return cambiada ? lineas.join(kSaltoEDI) : CfgEDI;
}

// Tells whether the section header appears in the freshly read CfgEDI, written in capitals. The
// settings below it are not checked, so true does not mean that a connection would succeed.
bool TMDOdette::TieneConexionEDICOM()
{
    TModuloDatos::RefrescarTabla(Parametros, QStringLiteral("Apertura/Cierre"));
    return TextoCampoSiExiste(Parametros, QStringLiteral("CfgEDI")).contains(QLatin1String("[EDICOM]"));
}

bool TMDOdette::TieneConexionEDIVERSA()
{
    TModuloDatos::RefrescarTabla(Parametros, QStringLiteral("Apertura/Cierre"));
    return TextoCampoSiExiste(Parametros, QStringLiteral("CfgEDI")).contains(QLatin1String("[EDIVERSA]"));
}

bool TMDOdette::TieneConexionNEXMART()
{
    TModuloDatos::RefrescarTabla(Parametros, QStringLiteral("Apertura/Cierre"));
    return TextoCampoSiExiste(Parametros, QStringLiteral("CfgEDI")).contains(QLatin1String("[NEXMART]"));
}

// True means that the provider took the file. For EDICOM the LOGEDI row is attempted here and
// MsgError carries any problem; for EDIVERSA true only means uploaded, MsgError is not touched,
// and the log waits for ComprobarDocumentoEDIVERSA. A platform other than these two returns false
// before anything is contacted.
bool TMDOdette::EnviarDocumentoEDI(const QString &PlataformaDestino, const QString &PathArchivo, const QString &Destinatario,
                                   const QString &Referencia, const QString &TipoDocumento, const QString &NumeroDocumento,
                                   QString &MsgError, const QString &Opciones)
{
    const bool sinDialogo = Opciones.contains(QLatin1String("SinDialogo"));
    if (PlataformaDestino == QLatin1String("EDICOM")) {
        const QString s = SeccionCfgEDI(*this, QStringLiteral("[EDICOM]"));
        const QString dominio = ObtenerValorParametro(QStringLiteral("Dominio"), s);
        // A bare mailbox is completed with the configured domain: "1234" with domain "ABC" becomes
        // "1234@ABC". A recipient that already has an @ goes as given.
        const QString destinatario = Destinatario.contains(u'@') ? Destinatario : Destinatario + u'@' + dominio;
        // Opciones is separated by semicolons while parameters are read one per line, hence the
        // replacement: "SinDialogo;NombreFichero=a.xml" becomes two lines and yields "a.xml".
        const QString nombreFichero = Opciones.contains(QLatin1String("NombreFichero"))
                                          ? ObtenerValorParametro(QStringLiteral("NombreFichero"), QString(Opciones).replace(u';', kSaltoEDI))
                                          : QString();
        TbcEDICOM edicom;
        const QString r = edicom.EnviarDocumento(ObtenerValorParametro(QStringLiteral("Url"), s),
                                                 ObtenerValorParametro(QStringLiteral("Usuario"), s), Clave(s), dominio,
                                                 ObtenerValorParametro(QStringLiteral("Esquema"), s), PathArchivo, destinatario,
                                                 Referencia, nombreFichero);
        // The same string carries either failure or success: with "Error:" anywhere in it the send
        // failed, otherwise it is the provider's answer and goes into IdDocumentoEDI.
        if (r.contains(QLatin1String("Error:"))) {
            MsgError = r;
            if (!sinDialogo) MensajeSegunSilencio(r);
            return false;
        }
        // The document has already been sent by now, so a failed log row is reported through
        // MsgError but the result stays true; false would suggest that it had to be sent again.
        if (!GrabarLogEDI(TipoDocumento, NumeroDocumento, QStringLiteral("Enviado"), r)) {
            MsgError = QStringLiteral("Error: Se ha producido un error al insertar el log del documento : ") + Referencia + kSaltoEDI;
            if (!sinDialogo) MensajeSegunSilencio(MsgError);
        }
        return true;
    }
    if (PlataformaDestino != QLatin1String("EDIVERSA")) return false;
    TClienteFTP ftp(ConfiguracionFTPEDI(SeccionCfgEDI(*this, QStringLiteral("[EDIVERSA]"))));
    QString error;
    if (!ftp.Conectar(error)) return false;
    if (!ftp.CambiarCarpeta(QStringLiteral("UPLOAD"), error)) FalloFTP(ftp, error);
    // The remote file takes the local file's bare name, from which the acknowledgement names are
    // later derived.
    const QString nombre = QFileInfo(PathArchivo).fileName();
    return Reintentar([&] { return ftp.Subir(PathArchivo, nombre, error); });
}

// Looks first for the .DSN file and, after a pause, for the .MDN. True means accepted. False
// covers three cases: no connection, a .DSN without "DSN OK" (its text goes into MsgError), and no
// acknowledgement yet, which is logged as "Retenido".
bool TMDOdette::ComprobarDocumentoEDIVERSA(const QString &PathArchivo, const QString &Referencia, const QString &TipoDocumento,
                                           QString &MsgError)
{
    TClienteFTP ftp(ConfiguracionFTPEDI(SeccionCfgEDI(*this, QStringLiteral("[EDIVERSA]"))));
    QString error;
    if (!ftp.Conectar(error)) return false;
    const QString nombre = QFileInfo(PathArchivo).fileName();
    // With "PEDIDO_7.EDI" the files sought are "PEDIDO_7.DSN" and "PEDIDO_7.MDN". The replacement
    // is case-sensitive, so it relies on an extension in capitals.
    const QString dsn = QString(nombre).replace(QStringLiteral(".EDI"), QStringLiteral(".DSN"));
    const QString mdn = QString(nombre).replace(QStringLiteral(".EDI"), QStringLiteral(".MDN"));
    const QString temporal = DirectorioTemporalWindows.isEmpty() ? QDir::tempPath() : DirectorioTemporalWindows;
    const QString localDsn = QDir(temporal).filePath(dsn), localMdn = QDir(temporal).filePath(mdn);
    const auto enviado = [&]() {
        if (!GrabarLogEDI(TipoDocumento, Referencia, QStringLiteral("Enviado"), QString()))
            MsgError = QStringLiteral("Error: Se ha producido un error al insertar el log del documento : ") + Referencia + kSaltoEDI;
    };
    if (ftp.Bajar(dsn, localDsn, error)) {
        // The remote copy is removed before its content is judged, so a later check does not find
        // the same acknowledgement again. If the removal fails, the exception comes before any log
        // row is written.
        if (!ftp.Borrar(dsn, error)) FalloFTP(ftp, error);
        // The disposition may not be there.
        QString sinMdn;
        // The error goes into its own string and is ignored, since a missing .MDN is normal here.
        ftp.Borrar(mdn, sinMdn);
        QFile f(localDsn);
        // A local copy that cannot be opened reads as empty text and is therefore handled as a
        // rejection.
        const QString texto = f.open(QIODevice::ReadOnly) ? Cp1252::decode(f.readAll()) : QString();
        f.close();
        BorrarArchivos(localDsn);
        if (texto.contains(QLatin1String("DSN OK"))) {
            enviado();
            return true;
        }
        MsgError = QStringLiteral("Error: ") + texto + kSaltoEDI;
        return false;
    }
    Esperar(10);
    // Here the mere presence of the .MDN counts as delivery; its content is not read and the local
    // copy is simply deleted.
    if (ftp.Bajar(mdn, localMdn, error)) {
        if (!ftp.Borrar(mdn, error)) FalloFTP(ftp, error);
        enviado();
        BorrarArchivos(localMdn);
        return true;
    }
    Esperar(10);
    // Each call that finds neither file adds another "Retenido" row.
    GrabarLogEDI(TipoDocumento, Referencia, QStringLiteral("Retenido"), QString());
    return false;
}

// Origen takes the values GetListaDocumentosEDI writes. For EDICOM, Referencia fetches the
// document and Id confirms it; for EDIVERSA, Referencia is the remote file name and Id is not
// used.
bool TMDOdette::DescargarDocumentoEDI(const QString &Id, const QString &Referencia, const QString &Path, const QString &Origen)
{
    if (Origen == QLatin1String("EDICOM")) {
        const QString s = SeccionCfgEDI(*this, QStringLiteral("[EDICOM]"));
        const QString url = ObtenerValorParametro(QStringLiteral("Url"), s), usuario = ObtenerValorParametro(QStringLiteral("Usuario"), s),
                      dominio = ObtenerValorParametro(QStringLiteral("Dominio"), s);
        TbcEDICOM edicom;
        const QString r = edicom.DescargarDocumento(url, usuario, Clave(s), dominio, ObtenerValorParametro(QStringLiteral("Esquema"), s),
                                                    Path, Referencia);
        if (!r.isEmpty()) {
            MensajeSegunSilencio(r);
            return false;
        }
        // Confirmation comes only after a successful download, so a document that failed to arrive
        // is not confirmed as received.
        edicom.ConfirmarDocumento(url, usuario, Clave(s), dominio, Id);
        return true;
    }
    if (Origen != QLatin1String("EDIVERSA")) return false;
    // A name of the list that is not a plain name never reaches a path.
    if (!TClienteFTP::EsNombreSimple(Referencia)) return false;
    TClienteFTP ftp(ConfiguracionFTPEDI(SeccionCfgEDI(*this, QStringLiteral("[EDIVERSA]"))));
    QString error;
    if (!ftp.Conectar(error)) return false;
    if (!Reintentar([&] { return ftp.Bajar(Referencia, Path, error); })) return false;
    // Deleting the remote file takes it out of the next listing, so it must follow the download.
    // If it fails, the exception is raised although the file is already at Path.
    if (!ftp.Borrar(Referencia, error)) FalloFTP(ftp, error);
    return true;
}

// Appends the documents of each configured provider in turn, without clearing the table first. An
// EDICOM error is shown and the next provider still follows; an FTP failure after login raises and
// leaves the rows already added.
void TMDOdette::GetListaDocumentosEDI(TKRMTable *Temporal)
{
    if (!Temporal) return;
    if (TieneConexionEDICOM()) {
        const QString s = SeccionCfgEDI(*this, QStringLiteral("[EDICOM]"));
        TbcEDICOM edicom;
        QString error;
        const QList<TDocumentoEDICOM> documentos = edicom.ObtenerListaDocumentos(
            ObtenerValorParametro(QStringLiteral("Url"), s), ObtenerValorParametro(QStringLiteral("Usuario"), s), Clave(s),
            ObtenerValorParametro(QStringLiteral("Dominio"), s), ObtenerValorParametro(QStringLiteral("Esquema"), s), error);
        if (!error.isEmpty()) {
            MensajeSegunSilencio(error);
        } else {
            // The sender comes as mailbox@domain, and only the part before the @ is used to find
            // the customer.
            for (const TDocumentoEDICOM &d : documentos)
                AgregarDocumento(Temporal, d.Identificador, d.Fecha, d.Hora, d.Remitente.section(u'@', 0, 0),
                                 QStringLiteral("EDICOM"), d.Tamanio, d.Referencia);
        }
    }
    if (TieneConexionEDIVERSA()) {
        TClienteFTP ftp(ConfiguracionFTPEDI(SeccionCfgEDI(*this, QStringLiteral("[EDIVERSA]"))));
        QString error;
        QStringList lineas;
        if (ftp.Conectar(error)) {
            if (!ftp.ListarDetallado(lineas, error)) FalloFTP(ftp, error);
            for (const QString &linea : lineas) {
                if (!linea.startsWith(QLatin1String("type=file"))) continue;
                const QStringList hechos = linea.split(u';');
                // Seven facts must precede the name, which is then the eighth piece. The name
                // follows a space after the last semicolon, and mid(1) drops that space.
                if (hechos.size() < 8) FalloFTP(ftp, QStringLiteral("Línea de listado FTP no válida: ") + linea);
                const QString nombre = hechos[7].mid(1);
                // A name that is not a plain name is no document of the mailbox.
                if (!TClienteFTP::EsNombreSimple(nombre)) continue;
                const QString extension = ObtenerElemento(1, nombre, QStringLiteral(".")).toUpper();
                // Acknowledgements share the folder with the documents; they belong to
                // ComprobarDocumentoEDIVERSA and are not offered as inbound.
                if (extension == QLatin1String("DSN") || extension == QLatin1String("MDN")) continue;
                const QStringList partes = nombre.split(u'_');
                QString buzon, id;
                // The name supplies mailbox and identifier by position. "123.EDI" gives id 123 and
                // no mailbox; "A_B_C_D_E.EDI" gives mailbox B and id D. With six or more pieces
                // the mailbox itself is taken to contain an underscore, so "A_B_C_D_E_F.EDI" gives
                // mailbox "B_C" and id E.
                if (partes.size() == 1) {
                    id = nombre.section(u'.', 0, 0);
                } else if (partes.size() <= 5) {
                    buzon = partes.value(1);
                    id = partes.value(3);
                } else {
                    buzon = partes.value(1) + u'_' + partes.value(2);
                    id = partes.value(4);
                }
                QString modificado, tamano;
                // Facts are found by their prefix rather than by position, so their order within
                // the line does not matter.
                for (const QString &h : hechos) {
                    if (h.startsWith(QLatin1String("modify="))) modificado = h.mid(7);
                    if (h.startsWith(QLatin1String("size="))) tamano = h.mid(5);
                }
                TDateTime hora = 0;
                // The stamp is yyyymmddhhmmss: 20240315143005 gives the date from its first eight
                // digits and 14:30:05 from the rest. If the digits form no valid time, hora stays
                // 0.
                TryEncodeTime(modificado.mid(8, 2).toInt(), modificado.mid(10, 2).toInt(), modificado.mid(12, 2).toInt(), 0, hora);
                // The complete file name goes in as Referencia because the download and the
                // deletion address the file by it.
                AgregarDocumento(Temporal, id, ConvertirTextoEnFecha(modificado.left(8)), hora, buzon, QStringLiteral("EDIVERSA"),
                                 tamano.toLongLong(), nombre);
            }
        }
    }
    if (TieneConexionNEXMART()) {
        const QString s = SeccionCfgEDI(*this, QStringLiteral("[NEXMART]"));
        TClienteFTP ftp(ConfiguracionFTPEDI(s));
        QString error;
        QStringList lineas;
        if (ftp.Conectar(error)) {
            if (!ftp.CambiarCarpeta(ObtenerValorParametro(QStringLiteral("CarpetaBajada"), s), error)) FalloFTP(ftp, error);
            if (!ftp.Listar(lineas, error)) FalloFTP(ftp, error);
            // This listing supplies names only, so the name serves as IdDocumento, date, time and
            // size are 0, and the empty mailbox avoids the customer query.
            for (const QString &linea : lineas)
                AgregarDocumento(Temporal, linea, 0, 0, QString(), QStringLiteral("NEXMART"), 0, QString(), QStringLiteral("Pendiente"));
        }
    }
}

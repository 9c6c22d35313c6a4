// TMDNominas: an operator's payslips of a month (or his arrears payslip of a year) sent to him
// by e-mail: printed by the payslip listing into a PDF of the temporary folder, signed when the
// company signs payslips, kept in the database when asked, handed to the kernel's mail service,
// and the temporary files removed on every way out.
#include "personnel/Nomimodu.h"

#include "genew/dialogos/ListadoEnPDF.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "personnel/Nomilnom.h"
#include "personnel/NomimoduSQL.h"
#include "platform/rtl/Crlf.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/CheckBox.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStringList>

using namespace nominas;

namespace {

// The text as part of a file name: what cannot stand in one becomes "_".
QString ParteNombreArchivo(const QString &texto)
{
    // The replacement is one character for one, so the length stays as it was: "Finiquito 1/2"
    // becomes "Finiquito 1_2". Letters with accents and blanks pass through unchanged.
    QString r = texto;
    for (QChar &c : r)
        if (c.unicode() < 32 || QStringLiteral("\\/:*?\"<>|'").contains(c)) c = u'_';
    return r;
}

// A value of the mail request on one line: its line breaks would start other entries.
QString ValorPeticion(const QString &texto)
{
    // A line break of two characters leaves two blanks: "A", CR, LF, "B" becomes "A  B", which is
    // still one entry of the request.
    QString r = texto;
    for (QChar &c : r)
        if (c.unicode() < 32) c = u' ';
    return r;
}

// The text after the marker up to the next ",", empty without the marker.
QString ValorMarca(const QString &Opciones, const QString &Marca)
{
    // The first occurrence counts. With the options "CodigoImpreso=12,TipoDocumento=A", the marker
    // "CodigoImpreso=" gives "12"; the marker "TipoDocumento=" finds no later comma, so the length
    // passed is -1 and the rest of the text, "A", is taken. A value can therefore not hold a comma
    // itself.
    const qsizetype i = Opciones.indexOf(Marca);
    if (i < 0) return {};
    const qsizetype inicio = i + Marca.size();
    const qsizetype fin = Opciones.indexOf(u',', inicio);
    return Opciones.mid(inicio, fin < 0 ? -1 : fin - inicio).trimmed();
}

// Gives a reference instead of a pointer that each caller would have to test; without the module
// it throws, and the exception carries the name of the operation that needed it.
TModuloDatos &Modulo(const char *Operacion)
{
    if (!ModuloDatos) throw ENoDisponible(QString::fromLatin1(Operacion));
    return *ModuloDatos;
}

TfGENEINIC &Nucleo(const char *Operacion)
{
    if (!fGENEINIC) throw ENoDisponible(QString::fromLatin1(Operacion));
    return *fGENEINIC;
}

} // namespace

// Returns true when the document was produced and the mail, if one was wanted, left. A missing
// answer, a denied listing, an unwritten PDF, a failed signature or an unsent mail return false; a
// module that is not there throws. The steps depend on their order: the signature needs the PDF,
// and storing and mailing need the file that the signature step has chosen.
bool TMDNominas::EnviarNominaPorEMail(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina,
                                      const QString &Opciones)
{
    TModuloDatos &modulo = Modulo("TModuloDatos.AccesoProgramaAutorizado");
    const QString operario = QString::number(CodigoOperario);
    const QString ano = QString::number(AnoActual);
    const QString mes = QString::number(MesActual);
    const QString nombreMes = ObtenerNombreMes(MesActual);
    const bool atrasos = TipoNomina == QLatin1String("Atrasos");
    // 1. The address only decides whether to go on; the mail service finds it again.
    const QString direccion =
        Valor(QStringLiteral("SELECT DirecCorreoElectronico FROM PERSONAL   WHERE CodigoOperario = ") + operario).trimmed();
    // The question is put only when the operator has no address and one line of the mail
    // configuration is exactly "ClienteSMTP=Indy"; with any other configuration the send goes on
    // without an address.
    if (direccion.isEmpty()
        && modulo.GetCfgCorreoElectronico(CodigoUsuarioActual, QString()).split(QRegularExpression(QStringLiteral("[\r\n]+"))).contains(QStringLiteral("ClienteSMTP=Indy"))) {
        QString respuesta;
        // The answer starts empty, so a question that leaves it untouched ends the send here,
        // before any document is produced.
        PreguntaSegunSilencio(QStringLiteral("Introduzca la dirección de Correo Electrónico:"), respuesta);
        if (respuesta.trimmed().isEmpty()) return false;
    }
    // 2.
    const QString nombre = GenerarIdentificadorUnico() + QStringLiteral("_Ope_") + operario
        + (atrasos ? QString() : QStringLiteral("_Mes_") + nombreMes) + QStringLiteral("_Año_") + ano + u'_'
        + ParteNombreArchivo(TipoNomina);
    // Both names share the unique identifier at their start, so two sends of the same payslip do
    // not write over each other. Operator 12, type "1", March 2024 gives the identifier followed
    // by "_Ope_12_Mes_", the month's name and "_Año_2024_1".
    const QString pdf = generuti::UnirRuta(CarpetaTemporal, nombre + QStringLiteral(".pdf"));
    const QString firmado = generuti::UnirRuta(CarpetaTemporal, nombre + QStringLiteral("_Firmada.pdf"));
    // This has to be a named local: an unnamed object would be destroyed at the end of the
    // statement, before the PDF is written. Declared before either file exists, it covers each
    // return and exception below.
    ArchivosTemporalesDocumento temporales({pdf, firmado});
    // 3.
    ProgresoEnvioDocumento progreso(QStringLiteral("Envío de la Nómina correspondiente al mes de ") + nombreMes,
                                    QStringLiteral("Iniciando..."));
    progreso.Mensaje(QStringLiteral("Convirtiendo Nóminas a formato PDF..."));
    // 4.
    TPreseleccionListadoNominas &p = PreseleccionListadoNominas;
    // The presets are a shared record, so everything left by an earlier use is cleared before the
    // fields of this payslip are set.
    p = TPreseleccionListadoNominas{};
    // Equal ends narrow the listing to this one operator, while the ranges of work centre, section
    // and contribution group below are left wide so that they do not leave him out.
    p.DesdeOperario = p.HastaOperario = CodigoOperario;
    p.DesdeCentroTrabajo = 0;
    p.HastaCentroTrabajo = 99;
    p.HastaSeccion = QStringLiteral("zzz");
    p.DesdeGrupoCotizacion = 0;
    p.HastaGrupoCotizacion = 99;
    if (atrasos) {
        // Arrears cover the whole year, so the month plays no part in this range.
        p.DesdeFecha = QStringLiteral("1/1/") + ano;
        p.HastaFecha = QStringLiteral("31/12/") + ano;
    } else if (TipoNomina.left(9) == QLatin1String("Finiquito")) {
        // The settled payslip's "year;month"; without one no date is preset.
        const QString finiquitada =
            Valor(QStringLiteral("SELECT N.NominaFiniquitada FROM NOMINA N WHERE N.CodigoOperario = ") + operario
                  + QStringLiteral(" AND N.Ano = ") + ano + QStringLiteral(" AND N.Mes = ") + mes
                  + QStringLiteral(" AND N.TipoNomina LIKE ") + Literal(QStringLiteral("Finiquito%")))
                .trimmed();
        // The element order is turned round for the date: "2024;3" gives "1/3/2024", with element
        // 1 as the month and element 0 as the year.
        if (finiquitada.contains(u';')) {
            p.DesdeFecha = p.HastaFecha = QStringLiteral("1/") + ObtenerElemento(1, finiquitada, QStringLiteral(";")).trimmed()
                + u'/' + ObtenerElemento(0, finiquitada, QStringLiteral(";")).trimmed();
        }
    } else {
        p.DesdeFecha = p.HastaFecha = QStringLiteral("1/") + mes + u'/' + ano;
    }
    p.TipoNomina = TipoNomina;
    // The payslip is dated on the last day of its month, for example "29/2/2024". The same text
    // serves the listing and the mail's FechaDocumento, so both show one date.
    const QString fechaNomina = QString::number(DaysInAMonth(AnoActual, MesActual)) + u'/' + mes + u'/' + ano;
    p.FechaNomina = fechaNomina;
    p.CodigoImpreso = ValorMarca(Opciones, QStringLiteral("CodigoImpreso="));
    p.TipoDocumento = ValorMarca(Opciones, QStringLiteral("TipoDocumento="));
    // 5.
    if (!modulo.AccesoProgramaAutorizado(CodigoUsuarioActual, TfNOMILNOM::TituloPrograma())) {
        // Presets not taken would be taken by the next opening.
        p = TPreseleccionListadoNominas{};
        return false;
    }
    // 6.
    const bool escrito = GenerarPDFConListado<TfNOMILNOM>(QStringLiteral("TfNOMILNOM"), QStringLiteral("fNOMILNOM"), pdf,
                                                          [](TfNOMILNOM &l) {
                                                              // These are controls of the listing itself and not
                                                              // fields of the preset record, so they can be set
                                                              // only once the listing object exists, hence the
                                                              // callback.
                                                              l.EmisionNormal->setChecked(true);
                                                              l.EmisionEMail->setChecked(true);
                                                              l.NumeroCopias->setText(QStringLiteral("1"));
                                                          });
    // Cleared before the result is looked at, so that a listing that wrote nothing leaves no
    // presets behind either.
    p = TPreseleccionListadoNominas{};
    if (!escrito) {
        MensajeSegunSilencio(AvisoSinDocumentoPDF());
        return false;
    }
    // 7. A payslip that must be signed is neither sent nor kept unsigned; the signing service
    // has told why.
    QString archivo = pdf;
    const QString modoFirma = modulo.ValorParamGenerales(QStringLiteral("ModoAplicHuellaDigital")).trimmed();
    // A certificate must be configured, and the mode must be empty or name "Nomina" as a whole
    // item. The added commas see to that: "Factura,Nomina" becomes ",Factura,Nomina," and matches,
    // while "NominaExtra" does not.
    if (!modulo.GetHuellaDigitalCertificadoFirmaElectronica().isEmpty()
        && (modoFirma.isEmpty() || (u',' + modoFirma + u',').contains(QLatin1String(",Nomina,")))) {
        progreso.Mensaje(QStringLiteral("Firmando Nómina en formato PDF..."));
        // The size is also 0 when the file does not exist, so this one test covers a missing and
        // an empty signed document.
        if (!Nucleo("TfGENEINIC.FirmarPDF").FirmarPDF(pdf, firmado) || QFileInfo(firmado).size() == 0) return false;
        archivo = firmado;
    }
    // 8.
    if (TextoCampo(Parametros, "GuardarNominaPDFEMailBD").trimmed() == QLatin1String("SI")) {
        progreso.Mensaje(QStringLiteral("Guardando archivos en la base de datos..."));
        // The key joins operator, year, month and type, for example "12|2024|3|1". Storing comes
        // before the mail and does not depend on it: the document is kept with "No Enviar" too,
        // and stays kept if the mail fails.
        modulo.SetArchivoEnBLOBTAB(QStringLiteral("NOMINA"), operario + u'|' + ano + u'|' + mes + u'|' + TipoNomina,
                                   QStringLiteral("PDFEMail"), QStringLiteral("PDF"), archivo,
                                   QStringLiteral("NOMINA_") + ano + u'_' + mes + u'_' + TipoNomina, QString());
    }
    // 9.
    progreso.Mensaje(QStringLiteral("Enviando correo electrónico..."));
    const QString modo = Opciones.contains(QLatin1String("Masivo")) ? QStringLiteral("Masivo") : QStringLiteral("Normal");
    // Stays true when the options hold "No Enviar": producing the document is then all that was
    // asked.
    bool enviado = true;
    // 10.
    if (!Opciones.contains(QLatin1String("No Enviar"))) {
        const QString documento = atrasos ? QStringLiteral("Ope.") + operario + QStringLiteral("_Atrasos_Año.") + ano + u'_' + TipoNomina
                                          : QStringLiteral("Ope.") + operario + QStringLiteral("_Mes.") + nombreMes
                                                + QStringLiteral("_Año.") + ano + u'_' + TipoNomina;
        // One "name=value" entry per line. The document number carries the payslip type as it
        // came, so it goes through ValorPeticion; the type inside the file path was already
        // cleaned by ParteNombreArchivo.
        const QString peticion = QStringList{QStringLiteral("Modo=") + modo,
                                             QStringLiteral("Destinatario=Personal"),
                                             QStringLiteral("CodigoDestinatario=") + operario,
                                             QStringLiteral("Documento=Nomina"),
                                             QStringLiteral("TipoDocumento=Nómina"),
                                             QStringLiteral("NumeroDocumento=") + ValorPeticion(documento),
                                             QStringLiteral("ArchivoTemporal=") + archivo,
                                             QStringLiteral("FechaDocumento=") + fechaNomina}
                                     .join(kCRLF);
        // A mail that did not leave is no success.
        enviado = Nucleo("TfGENEINIC.EnviarEMail").EnviarEMail(peticion, QString(), Opciones);
    }
    // 11.
    progreso.Mensaje(QStringLiteral("Eliminado archivos temporales..."));
    // The temporary files must last until EnviarEMail has returned; they go when the locals are
    // destroyed on leaving, not with the message above.
    return enviado;
}

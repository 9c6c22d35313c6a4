// TfFACTTRAN: the web-service configuration and instructions editors, the configuration memo
// with its credentials masked, the local label printer and the notification channel's texts.
#include "genew/dialogos/Facttran.h"

#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/FacttranServicioWeb.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicRutinas.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/SecretosLineas.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/Field.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Printers.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSignalBlocker>

namespace {

// Moves a carrier's web-service configuration and instructions between the table, the memos and
// the INI record editor, and keeps a printer choice per user. Stored lines end in CR LF while the
// memo works with LF, so the text is converted when it crosses. MostrarServicioWeb masks the
// credentials on the way out; EditCfgServicioWebChange and the double-click editor merge the
// stored ones back on the way in. Two flags shared by these methods stop a change of the memo and
// a change of the field from triggering each other.
const QString kFacttranSalto = QStringLiteral("\r\n");

// The value of the key in the editor's lines.
QString FacttranValor(const QString &Lineas, const QString &Clave)
{
    // The "=" is part of the comparison, so a longer key with the same beginning does not match.
    // "Impresora=Sala 2" gives "Sala 2", the text from position 9 + 1. The first match wins, and a
    // missing key gives the same empty text as an empty value.
    for (const QString &l : Lineas.split(kFacttranSalto))
        if (l.startsWith(Clave + u'=')) return l.mid(Clave.size() + 1);
    return QString();
}

} // namespace

// An empty or unlisted value gives an empty text, so its item is drawn blank.
QString TfFACTTRAN::TextoCanalNotificacion(const QString &Valor)
{
    if (Valor == QLatin1String("0")) return QStringLiteral("Email");
    if (Valor == QLatin1String("1")) return QStringLiteral("SMS");
    if (Valor == QLatin1String("2")) return QStringLiteral("WhatsApp");
    return QString();
}

// The code is part of the key, which keeps the carriers apart within one user's section: code 12
// gives "ImpresoraEtiquetasTransportista_12".
QString TfFACTTRAN::ClaveImpresoraLocal() const
{
    return QStringLiteral("ImpresoraEtiquetasTransportista_") + Table1->FieldByName(QStringLiteral("Codigo"))->AsString();
}

bool TfFACTTRAN::eventFilter(QObject *Objeto, QEvent *Evento)
{
    // There is no return here, so the editor still gets its own focus event. The refresh replaces
    // a credential just typed in clear with its mask.
    if (Objeto == EditCfgServicioWeb && Evento->type() == QEvent::FocusOut) MostrarServicioWeb();
    if (Evento->type() == QEvent::MouseButtonDblClick) {
        if (Objeto == EditCfgServicioWeb->viewport()) {
            EditCfgServicioWebDblClick(EditCfgServicioWeb);
            // Returning true ends the event here; otherwise the memo would also act on the double
            // click and select a word.
            return true;
        }
        if (Objeto == EditInstrucciones->viewport()) {
            EditInstruccionesDblClick(EditInstrucciones);
            return true;
        }
    }
    return TFormularioMaestro::eventFilter(Objeto, Evento);
}

// Tells the callers whether they may write to the field. A table already being edited or inserted
// is left as it is, and an exception from Edit becomes false. The state is checked again at the
// end, so the answer rests on the table and not on Edit having returned.
bool TfFACTTRAN::PonerEnEdicion()
{
    try {
        if (!EnEdicion(Table1->State())) Table1->Edit();
    } catch (const std::exception &) {
        return false;
    }
    return EnEdicion(Table1->State());
}

void TfFACTTRAN::MostrarServicioWeb()
{
    // Setting the text during typing would move the cursor and swap what is being typed for its
    // masked form.
    if (m_escribiendoServicioWeb) return;
    const TField *campo = Table1->Active() ? Table1->FindField(QStringLiteral("CfgServicioWeb")) : nullptr;
    const QString texto = OcultarSecretosLineas(campo ? campo->AsString() : QString(), ClavesSecretasServicioWeb());
    // toPlainText separates lines with LF, so the stored CR LF is converted in a copy before
    // comparing. Leaving when both are equal keeps the cursor and the undo history, which
    // setPlainText would reset.
    if (EditCfgServicioWeb->toPlainText() == QString(texto).replace(kFacttranSalto, QStringLiteral("\n"))) return;
    QSignalBlocker bloqueo(EditCfgServicioWeb);
    m_mostrandoServicioWeb = true;
    EditCfgServicioWeb->setPlainText(texto);
    m_mostrandoServicioWeb = false;
}

void TfFACTTRAN::EditCfgServicioWebChange()
{
    // Typing into the memo changes the carrier; a masked credential keeps the stored one.
    if (m_mostrandoServicioWeb || !Table1->Active()) return;
    // The flag has to be up before PonerEnEdicion, because both starting the edit and writing the
    // field can reach MostrarServicioWeb through OnDataChange. The guard lowers it on every way
    // out, exceptions and the early return included.
    m_escribiendoServicioWeb = true;
    const auto fin = qScopeGuard([this] { m_escribiendoServicioWeb = false; });
    // Read before the edit starts: starting it shows the stored text again.
    const QString texto = EditCfgServicioWeb->toPlainText().replace(u'\n', kFacttranSalto);
    if (!PonerEnEdicion()) return;
    TField *campo = Table1->FieldByName(QStringLiteral("CfgServicioWeb"));
    m_mostrandoServicioWeb = true;
    // The stored text is passed along as the source for the credentials that are still masked; it
    // is read before SetAsString overwrites it.
    campo->SetAsString(GuardarSecretosLineas(texto, campo->AsString(), ClavesSecretasServicioWeb()));
    m_mostrandoServicioWeb = false;
}

void TfFACTTRAN::EditCfgServicioWebDblClick(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("EditarRegistroINI"));
    if (!PonerEnEdicion()) return;
    TField *campo = Table1->FieldByName(QStringLiteral("CfgServicioWeb"));
    const QString guardado = campo->AsString();
    // Only the "[Configuracion]" part goes to the editor. The "[Plantilla]" part is set aside in
    // plantilla and joined again at the end; without that, saving would lose it.
    const QString configuracion = SeccionConfiguracionServicioWeb(guardado);
    const QStringList secretos = ClavesSecretasServicioWeb();
    const QString plantilla = SeccionPlantillaServicioWeb(guardado);
    QString impresoras = NombresImpresoras().join(u',');
    // Each line offers the choices of one key, separated by commas, which is why the printer names
    // are joined with commas too.
    const QString valores =
        QStringLiteral("ProveedorServicio=DHLExpress,NACEX,TOURLINE,ASM,LANGARRI,LOGISTICA,XPO,SEUR,SENDING,DACHSER,"
                       "ARGITRANSRDA,MRW,DHLParcel")
        + kFacttranSalto + QStringLiteral("Impresora=") + impresoras + kFacttranSalto
        + QStringLiteral("LogActivado=NO,SI") + kFacttranSalto + QStringLiteral("ValidarTipoServicio=SI,NO");
    const QString editadas =
        ModuloDatos->EditarRegistroINI(CamposServicioWeb(configuracion), OcultarSecretosLineas(configuracion, secretos),
                                       QStringLiteral("Configuración del servicio web"), QStringLiteral("Campo;Valor"),
                                       valores, QStringLiteral("Formato=0,0,550,0"));
    // A cancelled editor gives the stored lines back; either way the text takes its normal form.
    const QString lineas = editadas == QLatin1String("Cancelada") ? OcultarSecretosLineas(configuracion, secretos) : editadas;
    // The credentials are restored against configuracion, the same section the editor was given,
    // and the sections are joined afterwards. After a cancel the masked lines meet their own
    // originals here, so the stored credentials come back.
    campo->SetAsString(UnirServicioWeb(GuardarSecretosLineas(lineas, configuracion, secretos), plantilla));
}

void TfFACTTRAN::EditInstruccionesDblClick(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("EditarRegistroINI"));
    if (!PonerEnEdicion()) return;
    // Offers the codes of IMPRESO whose type is "Envio", plus "Por Defecto". The separator is a
    // comma because the list becomes the choices of one key in the editor below.
    const QString impresos = ModuloDatos->ListaParaComboBox(
        QStringLiteral("IMPRESO"), QStringLiteral("Codigo"), QStringLiteral("Por Defecto"),
        QStringLiteral("TipoDocumento = 'Envio'"), QStringLiteral("Separador=,"));
    TField *campo = Table1->FieldByName(QStringLiteral("Instrucciones"));
    const QString editadas = ModuloDatos->EditarRegistroINI(
        QStringLiteral("ImpresoEtiquetaEnvio=Por Defecto"), campo->AsString(), QStringLiteral("Instrucciones"),
        QStringLiteral("Campo;Valor"), QStringLiteral("ImpresoEtiquetaEnvio=") + impresos, QString());
    // Cancelling leaves the field untouched, but the carrier stays in edit mode because
    // PonerEnEdicion has already run.
    if (editadas != QLatin1String("Cancelada")) campo->SetAsString(editadas);
}

void TfFACTTRAN::AsignarImpresoraLocal1Click(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("EditarRegistroINI"));
    // A configuration of blanks alone counts as none. The carrier is only read in this method and
    // never put into edit mode, since the choice is written to the INI file.
    if (Table1->FieldByName(QStringLiteral("CfgServicioWeb"))->AsString().trimmed().isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("No hay datos del Servicio Web en este registro."));
        return;
    }
    const QString seccion = QStringLiteral("Configuración ") + GetNombreUsuarioWindows();
    const QString actual = TModuloDatos::LeerValorArchivoINI(QString(), seccion, ClaveImpresoraLocal(), QString());
    const QString editadas = ModuloDatos->EditarRegistroINI(
        QStringLiteral("Impresora=") + kFacttranSalto, QStringLiteral("Impresora=") + actual,
        QStringLiteral("Configuración de la impresora local"), QStringLiteral("Campo;Valor"),
        QStringLiteral("Impresora=") + NombresImpresoras().join(u','), QStringLiteral("Formato=0,0,550,0"));
    if (editadas == QLatin1String("Cancelada")) return;
    // Only the text after "Impresora=" is stored. Clearing it in the editor stores an empty value,
    // which reads back like a key that was never set.
    TModuloDatos::GrabarValorArchivoINI(QString(), seccion, ClaveImpresoraLocal(), FacttranValor(editadas, QStringLiteral("Impresora")));
}

// Messages: the five kinds through the message form, the silence degree, the message list,
// the plain message box and the progress window.
#include "genew/nucleo/Geneinic.h"

#include "genew/nucleo/GeneinicDialogos.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include "platform/rtl/Crlf.h"

namespace {


QMdiArea *AreaMDI()
{
    QWidget *principal = generuti::FormularioPrincipal();
    return principal ? principal->findChild<QMdiArea *>() : nullptr;
}

QList<QWidget *> HijosMDIMensajes()
{
    QList<QWidget *> hijos;
    if (QMdiArea *area = AreaMDI())
        for (QMdiSubWindow *s : area->subWindowList())
            if (s->widget()) hijos << s->widget();
    return hijos;
}

void ProcesarMensajesPendientes()
{
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

} // namespace

QString TfGENEINIC::TraducirTextoMarcado(const QString &Texto)
{
    if (!Texto.contains(QLatin1String("TRADUCIR:"))) return Texto;
    QString t = Texto.mid(10);
    if (t.contains(QLatin1String("Index is out of date")))
        t.replace(QLatin1String("Index is out of date"), QStringLiteral("El índice no está actualizado."));
    if (t.contains(QLatin1String("At beginning of table")))
        t.replace(QLatin1String("At beginning of table"), QStringLiteral("Al principio de la tabla."));
    if (t.contains(QLatin1String("Field")) && t.contains(QLatin1String("not found"))) {
        t.replace(QLatin1String("Field"), QStringLiteral("El campo"));
        t.replace(QLatin1String("not found"), QStringLiteral("no está definido."));
    }
    if (t.contains(QLatin1String("Field")) && t.contains(QLatin1String("is not of the expected type"))) {
        t.replace(QLatin1String("Field"), QStringLiteral("El campo"));
        t.replace(QLatin1String("is not of the expected type"), QStringLiteral("no es del tipo adecuado."));
    }
    if (t.contains(QLatin1String("An error occurred while attempting to initialize the Borland Database Engine")))
        t = QStringLiteral("Se ha producido un error al inicializar el .");
    if (t.contains(QLatin1String("Some internal limit")))
        t = QStringLiteral("¡Se ha producido un error de límite interno!. Cierre alguna aplicación e inténtelo de nuevo.");
    return t;
}

void TfGENEINIC::Mensaje(const QString &Tipo, const QString &Texto, QString &Respuesta,
                         const QString &ValorDefecto)
{
    const QString texto = TraducirTextoMarcado(Texto);
    if (ListaMensajesActiva
        && (Tipo == QLatin1String("I") || Tipo == QLatin1String("E") || Tipo == QLatin1String("A"))) {
        ListaMensajes += texto + kCRLF;
        return;
    }
    QString respuestaFormulario = Respuesta;
    const TModalResult resultado =
        geneinic::Dialogo(DialogosNucleo().mostrarMensaje, "TfGENEMENS")(Tipo, texto, respuestaFormulario, ValorDefecto);

    if (Tipo == QLatin1String("C"))
        Respuesta = resultado == TModalResult::mrYes ? QStringLiteral("SI") : QStringLiteral("NO");
    else if (Tipo == QLatin1String("P"))
        Respuesta = resultado == TModalResult::mrOk ? respuestaFormulario : QString();
    else if (Tipo == QLatin1String("E")) {
        if (SolicitarTerminacion)
            SolicitarTerminacion();
        else if (QCoreApplication::instance())
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                      Qt::QueuedConnection);
    }
}

void TfGENEINIC::SetGradoSilencioProceso(const QString &Grado, const QString &)
{
    GradoSilencioProceso = Grado;
    MensajeProceso.clear();
}

void TfGENEINIC::ShowMessage(const QString &Msg, const QString &)
{
    if (GradoSilencioProceso == QLatin1String("Silencioso")) {
        MensajeProceso += kCRLF + Msg;
        return;
    }
    if (PresentarMensajeSimple) {
        PresentarMensajeSimple(Msg);
        return;
    }
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        QMessageBox::information(QApplication::activeWindow(), QApplication::applicationName(), Msg);
}

void TfGENEINIC::InicializarListaMensajes(const QString &Modo)
{
    ListaMensajesActiva = Modo == QLatin1String("ON");
    ListaMensajes.clear();
}

void TfGENEINIC::MensajeProgreso(const QString &Funcion, const QString &Titulo,
                                 const QString &Mensaje, const QString &)
{
    const TDialogosNucleo &dialogos = DialogosNucleo();
    if (Funcion == QLatin1String("ON")) {
        QMdiArea *area = AreaMDI();
        MDIChildForm = area && area->activeSubWindow() ? area->activeSubWindow()->widget() : nullptr;
        for (QWidget *hijo : HijosMDIMensajes()) hijo->setEnabled(false);
        geneinic::Dialogo(dialogos.abrirProgreso, "TfGENEPROG")(Titulo, Mensaje);
    } else if (Funcion == QLatin1String("OFF") && geneinic::Dialogo(dialogos.cerrarProgreso, "TfGENEPROG")()) {
        const QList<QWidget *> hijos = HijosMDIMensajes();
        if (MDIChildForm) {
            for (QWidget *hijo : hijos) hijo->setEnabled(true);
            if (QMdiArea *area = AreaMDI())
                for (QMdiSubWindow *s : area->subWindowList())
                    if (s->widget() == MDIChildForm) area->setActiveSubWindow(s);
        } else if (!hijos.isEmpty()) {
            hijos.first()->setEnabled(true);
        }
    } else if (Funcion.isEmpty()) {
        geneinic::Dialogo(dialogos.actualizarProgreso, "TfGENEPROG")(Mensaje);
    }
    ProcesarMensajesPendientes();
}

QString TfGENEINIC::FmtTextoHTML(const QString &Atributos, const QString &Texto)
{
    static const QList<QPair<QString, QString>> colores = {
        {QStringLiteral("Color=Rojo"), QStringLiteral("red")},
        {QStringLiteral("Color=Azul"), QStringLiteral("blue")},
        {QStringLiteral("Color=Verde"), QStringLiteral("green")},
        {QStringLiteral("Color=Amarillo"), QStringLiteral("yellow")},
        {QStringLiteral("Color=Cyan"), QStringLiteral("cyan")},
        {QStringLiteral("Color=Magenta"), QStringLiteral("magenta")},
        {QStringLiteral("Color=Morado"), QStringLiteral("purple")},
    };
    QString resultado = Texto;
    if (Atributos.isEmpty()) return resultado;
    for (const QString &atributo : Atributos.split(u',')) {
        if (atributo == QLatin1String("Negrita")) {
            resultado = QStringLiteral("<b>") + resultado + QStringLiteral("</b>");
            continue;
        }
        for (const auto &[nombre, color] : colores)
            if (atributo == nombre)
                resultado = QStringLiteral("<font color=\"") + color + QStringLiteral("\">") + resultado
                    + QStringLiteral("</font>");
    }
    return resultado;
}

// The run of an irregularity search and the shape of its checks: the date check, the
// confirmation, the checked options, the sections of the HTML report and the report shown at
// the end.
#include "genew/dialogos/Genebirr.h"

#include "genew/dialogos/Genedeta.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/rtl/StrConvert.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QRegularExpression>

namespace {

// The hourglass and the two buttons disabled for the life of the object.
class EnCurso
{
public:
    // Qt keeps override cursors on a stack, so m_cursor records whether one was pushed here:
    // without a QGuiApplication none is set, and the destructor must not pop one.
    EnCurso(QWidget *Procesar, QWidget *Salir)
        : m_procesar(Procesar), m_salir(Salir),
          m_cursor(qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr)
    {
        if (m_cursor) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        m_procesar->setEnabled(false);
        m_salir->setEnabled(false);
    }
    // Runs also when a check throws, so the buttons and the cursor come back however the block is
    // left.
    ~EnCurso()
    {
        m_procesar->setEnabled(true);
        m_salir->setEnabled(true);
        if (m_cursor) QGuiApplication::restoreOverrideCursor();
    }
    // A copy would enable the buttons early and pop the cursor a second time.
    EnCurso(const EnCurso &) = delete;
    EnCurso &operator=(const EnCurso &) = delete;

private:
    QWidget *m_procesar;
    QWidget *m_salir;
    bool m_cursor;
};

} // namespace

bool TBusquedaIrregularidades::DatosProcesoOK()
{
    return ValidarFecha(DesdeFecha->Text().trimmed(), QStringLiteral("Desde fecha"));
}

bool TBusquedaIrregularidades::Corregir() const
{
    return CorregirIrregularidades->Checked();
}

void TBusquedaIrregularidades::pbProcesarClick(QObject *)
{
    if (!DatosProcesoOK()) return;
    // Starts as "NO" so that an answer left untouched counts as a refusal; the search runs just on
    // an exact "SI".
    QString respuesta = QStringLiteral("NO");
    ConfirmacionSegunSilencio(QStringLiteral("El proceso se iniciará a continuación. ¿Desea continuar?"),
                              QStringLiteral("NO"), respuesta);
    if (respuesta != QLatin1String("SI")) return;
    {
        // The inner block ends this object before the report opens, so the hourglass does not stay
        // over the report window.
        EnCurso enCurso(pbProcesar, pbSalir);
        // A fresh list with the heading drops the report of the previous run; Comprobar appends
        // its sections after it.
        InformeGlobal = QStringList{
            QStringLiteral("<center><b><font color=\"blue\">INFORME DE BUSQUEDA DE IRREGULARIDADES</font></b></center>")};
        EjecutarComprobaciones();
    }
    if (!EmitirInforme->Checked()) return;
    const int tamano = fGENEINIC ? fGENEINIC->ScaleValue(2) : 2;
    // The font element must enclose all the sections, so its opening tag goes to the front and its
    // closing tag to the end once the list is complete.
    InformeGlobal.prepend(QStringLiteral("<font face=\"Segoe UI\" size=\" ") + QString::number(tamano) + QStringLiteral("\">"));
    InformeGlobal.append(QStringLiteral("</font>"));
    VisualizarDetalle(InformeGlobal.join(QStringLiteral("\r\n")), TituloInforme(),
                      QStringLiteral("Interprete=HTML\r\nFormato=500,400"));
}

void TBusquedaIrregularidades::MostrarEstado(const QString &Texto)
{
    if (fGENEINIC) fGENEINIC->MensajeStatusBar(StatusBar1, Texto, {}, QStringLiteral("SinTraducir"));
    else StatusBar1->SetSimpleText(Texto);
    // repaint() draws at once; a plain update would wait for the event loop, which the running
    // click handler holds up.
    StatusBar1->repaint();
}

QString TBusquedaIrregularidades::FechaDesdeSQL() const
{
    return ConvertirVariantEnTexto(Variant::fromDateTime(StrToDate(DesdeFecha->Text().trimmed())), QString());
}

QString TBusquedaIrregularidades::Ejecutar(const QString &Sentencia, const QString &Opciones)
{
    return TModuloDatos::EjecutarSentenciaSQL(Sentencia, QStringLiteral("Database"), Opciones);
}

QStringList TBusquedaIrregularidades::Filas(const QString &Resultado)
{
    // A failed statement yields an empty list, the same as a query without rows; a caller that
    // must tell them apart has to look at Resultado first.
    if (Resultado.startsWith(QLatin1String("Error"))) return {};
    QStringList filas;
    // The CR LF pair comes first in the pattern so that it counts as one break. Blank lines are
    // dropped and the others keep their spaces: "1|A\r\n\r\n2|B" gives two rows.
    static const QRegularExpression saltos(QStringLiteral("\r\n|\r|\n"));
    for (const QString &f : Resultado.split(saltos))
        if (!f.trimmed().isEmpty()) filas << f;
    return filas;
}

void TBusquedaIrregularidades::Comprobar(const QString &Busqueda, const QString &Titulo,
                                         const std::function<QString()> &Seccion)
{
    MostrarEstado(QStringLiteral("Buscando ") + Busqueda + QStringLiteral("..."));
    const QString texto = Seccion();
    InformeGlobal.append(QStringLiteral("<hr>") + Titulo + QStringLiteral("<br><br>") + texto + QStringLiteral("<br>"));
    MostrarEstado(QString());
}

QString TBusquedaIrregularidades::ResultadoCorreccion(const QString &Motivos, const QString &TextoCorregido)
{
    // An empty Motivos means the correction succeeded, and TextoCorregido is shown instead.
    if (!Motivos.isEmpty())
        return QStringLiteral("<br><br>")
               + FormatearTextoHTML(QStringLiteral("Color=Rojo"),
                                    QStringLiteral("No ha sido posible corregir la irregularidad. Motivo: ") + Motivos);
    return QStringLiteral("<br><br>") + FormatearTextoHTML(QStringLiteral("Color=Rojo"), TextoCorregido);
}

QString TBusquedaIrregularidades::Hallazgos(const QString &Texto, const QString &Lista)
{
    return FormatearTextoHTML(QStringLiteral("Color=Rojo"), Texto + Lista);
}

bool TBusquedaIrregularidades::EsEnteroSQL(const QString &Texto)
{
    // At most nine digits, so the largest value, 999999999, fits a 32-bit integer; a tenth digit
    // is refused even where the number would fit.
    static const QRegularExpression entero(QStringLiteral("^-?[0-9]{1,9}$"));
    return entero.match(Texto.trimmed()).hasMatch();
}

bool TBusquedaIrregularidades::EsIdentificadorSQL(const QString &Nombre)
{
    // Up to 128 characters, ASCII letters, digits and underscores, not starting with a digit:
    // "CODIGO_2" passes, "2CODIGO" and "AÑO" fail.
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,127}$"));
    return identificador.match(Nombre).hasMatch();
}

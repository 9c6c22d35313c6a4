// The chart viewer's form: its parameters (title, background, legend, marks, size, bars), the
// legend and marks buttons, printing onto the print dialog's printer, and the keys.
#include "genew/dialogos/Genegraf.h"

#include "ui_Genegraf.h"

#include "genew/dialogos/GestionExcepcionesDialogo.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicAspecto.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/Printers.h"
#include "platform/ui/SpeedButton.h"

#include <QAbstractSeries>
#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLegendMarker>
#include <QLinearGradient>
#include <QPainter>
#include <QPrinter>
#include "platform/rtl/Crlf.h"

namespace {


// The text with every ";" as a line break, as a list of name=value lines.
void LeerLista(const QString &Texto, TStringList &Lista)
{
    // "Titulo=Ventas;Marcas=SI" becomes the two lines "Titulo=Ventas" and "Marcas=SI". A value can
    // therefore not contain a ";" itself.
    Lista.setText(ReemplazarTodo(QStringLiteral(";"), kCRLF, Texto));
}

// Without fGENEINIC the measure is used unscaled.
int Escalar(int Valor)
{
    return fGENEINIC ? fGENEINIC->ScaleValue(Valor) : Valor;
}

// Printing leaves this share of the page blank on every side.
constexpr double kMargenImpresion = 0.05;

} // namespace

// The controls made by setupUi are copied into the public fields, so other code reaches them
// without the Ui class. They stay owned by the form.
TfGENEGRAF::TfGENEGRAF(QObject *Owner) : TForm(Owner), ui(new Ui::TfGENEGRAF)
{
    ui->setupUi(this);
    Chart1 = ui->Chart1;
    PanelControl = ui->PanelControl;
    pbEtiqueta_Leyenda = ui->pbEtiqueta_Leyenda;
    pbEtiqueta2_Marcas = ui->pbEtiqueta2_Marcas;
    pbImprimir = ui->pbImprimir;
    PanelStatusBar = ui->PanelStatusBar;
    Chart1->setRenderHint(QPainter::Antialiasing);
    Chart1->chart()->legend()->hide();

    pbEtiqueta_Leyenda->OnClick = [this](QObject *s) { pbEtiqueta_LeyendaClick(s); };
    pbEtiqueta2_Marcas->OnClick = [this](QObject *s) { pbEtiqueta2_MarcasClick(s); };
    // Printing is the one button wrapped this way, because pbImprimirClick reports its failures by
    // throwing.
    pbImprimir->OnClick = [this](QObject *s) { ConGestionExcepciones(s, [&] { pbImprimirClick(s); }); };
    SetKeyPreview(true);
    OnShow = [this](QObject *s) { FormShow(s); };
    OnActivate = [this](QObject *s) { FormActivate(s); };
    OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { FormKeyDown(s, k, m); };
    OnKeyPress = [this](QObject *s, QChar &k) { FormKeyPress(s, k); };
    Create();
    if (fGENEINIC) {
        fGENEINIC->ConfigurarForm(this);
        fGENEINIC->ConfigurarAspecto(this);
    }
}

TfGENEGRAF::~TfGENEGRAF()
{
    // The chart owns its series: they go with the view.
    delete ui;
}

QChart *TfGENEGRAF::Grafico() const
{
    return Chart1->chart();
}

// The order matters: ColorPunto hands the names out from first to last, so the first point without
// a colour is "Rojo" and the second "Azul". The list is built once, on the first call.
const QStringList &TfGENEGRAF::Paleta()
{
    static const QStringList paleta{
        QStringLiteral("Rojo"),        QStringLiteral("Azul"),        QStringLiteral("Amarillo"),
        QStringLiteral("Verde"),       QStringLiteral("Fucsia"),      QStringLiteral("Rojo Oscuro"),
        QStringLiteral("Azul Marino"), QStringLiteral("Oliva"),       QStringLiteral("Esmeralda"),
        QStringLiteral("Purpura"),     QStringLiteral("Aguamarina"),  QStringLiteral("Verde Claro"),
        QStringLiteral("Negro"),       QStringLiteral("Gris Oscuro"), QStringLiteral("Gris"),
        QStringLiteral("Gris Claro"),  QStringLiteral("Plateado"),    QStringLiteral("Blanco")};
    return paleta;
}

// The parameters are applied before the series are made, because CrearSeries reads the marks
// button that AplicarParametros sets.
void TfGENEGRAF::FormShow(QObject *)
{
    // 1.
    IXLineSeries = IXPieSeries = IXBarSeries = IXPointSeries = IXHorizBarSeries = 0;
    m_posicionPaleta = 0;
    LeerLista(ParametrosGrafico, ListaDatos);
    // 2. to 4.
    AplicarParametros();
    // 5. and 6.
    CrearSeries();
    // 7.
    if (fGENEINIC) fGENEINIC->SetInternacionalizacion(this, QString());
}

void TfGENEGRAF::AplicarParametros()
{
    QChart *grafico = Grafico();
    QLinearGradient fondo(0, 0, 0, 1);
    // The gradient's coordinates are fractions of the painted area, so it spans the whole
    // background at whatever size the form takes.
    fondo.setCoordinateMode(QGradient::ObjectBoundingMode);
    fondo.setColorAt(0, QColorDeColor(kColorFondoInicio));
    fondo.setColorAt(1, QColorDeColor(kColorFondoFin));
    grafico->setBackgroundBrush(fondo);
    grafico->setPlotAreaBackgroundBrush(QColorDeColor(kColorParedes));
    grafico->setPlotAreaBackgroundVisible(true);

    const QString titulo = ObtenerValorLista(QStringLiteral("Titulo"), ListaDatos);
    SetCaption(titulo);
    grafico->setTitle(titulo);
    // Comes after the gradient was set, since it replaces that brush.
    if (ObtenerValorLista(QStringLiteral("ColorFondo"), ListaDatos) == QLatin1String("Ninguno"))
        grafico->setBackgroundBrush(QColor(Qt::white));
    // Only the button's state is set here. There are no series to mark yet, and CrearSeries
    // applies the marks from this state when it ends. A missing "Marcas" leaves them off.
    pbEtiqueta2_Marcas->setChecked(ObtenerValorLista(QStringLiteral("Marcas"), ListaDatos) == QLatin1String("SI"));
    pbEtiqueta_Leyenda->setChecked(ObtenerValorLista(QStringLiteral("Leyenda"), ListaDatos) == QLatin1String("SI"));
    // Called directly to bring the legend in line with the state just set on its button.
    pbEtiqueta_LeyendaClick(pbEtiqueta_Leyenda);
    // Both panels stay visible unless the parameter is exactly "NO", so a missing one shows them.
    if (ObtenerValorLista(QStringLiteral("PanelControl"), ListaDatos) == QLatin1String("NO")) PanelControl->hide();
    if (ObtenerValorLista(QStringLiteral("StatusBar"), ListaDatos) == QLatin1String("NO")) PanelStatusBar->hide();

    // The size: a value that is not a whole number takes its default.
    const QString medidas = ObtenerValorLista(QStringLiteral("Medidas"), ListaDatos);
    // Each side falls back separately: "800x600" gives 800 by 600, while "800xabc" gives 800 by
    // 100. The scaling comes afterwards, so it applies to the defaults too.
    int ancho = 0, alto = 0;
    if (!TryStrToInt(ObtenerElemento(0, medidas, QStringLiteral("x")), ancho)) ancho = 200;
    if (!TryStrToInt(ObtenerElemento(1, medidas, QStringLiteral("x")), alto)) alto = 100;
    SetWidth(Escalar(ancho));
    SetHeight(Escalar(alto));
}

void TfGENEGRAF::FormActivate(QObject *)
{
    update();
}

void TfGENEGRAF::FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    if (fGENEINIC) fGENEINIC->FormKeyDownStandard(Sender, Key, Shift);
}

void TfGENEGRAF::FormKeyPress(QObject *Sender, QChar &Key)
{
    if (fGENEINIC) fGENEINIC->FormKeyPressStandard(Sender, Key);
}

void TfGENEGRAF::pbEtiqueta_LeyendaClick(QObject *)
{
    Grafico()->legend()->setVisible(pbEtiqueta_Leyenda->isChecked());
}

void TfGENEGRAF::pbEtiqueta2_MarcasClick(QObject *)
{
    AplicarMarcas(pbEtiqueta2_Marcas->isChecked());
}

// Throws when there is no print dialog or the job cannot start, and returns quietly when the user
// cancels. The printer comes from DispositivoTrabajoImpresion and is not freed here.
void TfGENEGRAF::pbImprimirClick(QObject *)
{
    if (!ModuloDatos || !ModuloDatos->PrintDialog1) throw ENoDisponible(QStringLiteral("TModuloDatos.PrintDialog1"));
    if (!ModuloDatos->PrintDialog1->Execute()) return;
    QPrinter *dispositivo = DispositivoTrabajoImpresion();
    // The document name and the full page mode are set before the painter begins, because a
    // running job no longer takes them.
    dispositivo->setDocName(Caption());
    dispositivo->setFullPage(true);
    QPainter pintor;
    if (!pintor.begin(dispositivo)) throw std::runtime_error("the printer cannot start the job");
    const QRect pagina = dispositivo->pageRect(QPrinter::DevicePixel).toRect();
    // In full page mode the coordinates start at the paper's corner, so the margins are worked out
    // here. QRect's corner points are inclusive, hence the - 1: a page 1000 wide has a margin of
    // 50 and a target from 50 to 949, which is 900 wide.
    const int margenX = int(pagina.width() * kMargenImpresion), margenY = int(pagina.height() * kMargenImpresion);
    const QRect destino(QPoint(margenX, margenY), QPoint(pagina.width() - 1 - margenX, pagina.height() - 1 - margenY));
    // The empty source rectangle stands for the view's whole visible area. Keeping the aspect
    // ratio can leave part of the target blank but does not distort the chart.
    Chart1->render(&pintor, destino, QRect(), Qt::KeepAspectRatio);
    pintor.end();
}

// The form lives on the stack, so it is freed on every way out, an exception included. Both texts
// must be set before ShowModal, as FormShow builds the chart from them.
void VisualizarGrafico(const QString &Parametros, const QString &Datos)
{
    TfGENEGRAF grafico(nullptr);
    grafico.ParametrosGrafico = Parametros;
    grafico.DatosGrafico = Datos;
    grafico.ShowModal();
}

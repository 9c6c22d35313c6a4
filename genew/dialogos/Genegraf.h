#pragma once
// TfGENEGRAF: the chart viewer. A chart is described by two texts: its parameters
// (ParametrosGrafico: "Titulo", "ColorFondo", "Vista3D", "Marcas", "Leyenda", "Medidas",
// "PanelControl", "StatusBar" as name=value items separated by ";" or line breaks) and its
// series (DatosGrafico: one line per series of name=value items separated by ";": "Tipo",
// "Color", "Titulo", "IncluirEnLeyenda", "Estilo" and "Valores", the points separated by "/",
// each X (a whole number), value, label and an optional colour name separated by ":").
//
// The chart is drawn by Qt Charts: "Lineas" a line, "Tarta" a pie, "Barras" vertical bars in
// gradients, "Puntos" points (downward triangles with "Estilo=Triangulo Invertido"), "BarrasH"
// horizontal bars (the value across, X up). Bars stand at their X on the axis, labelled with
// the points' labels; each point is a bar of its own colour. A point without a colour of its
// own or of its series takes the next colour of a palette shared by the whole chart. Qt Charts
// draws no 3D view: "Vista3D" changes nothing. The background runs in a gradient unless
// "ColorFondo=Ninguno", and the plot area takes the walls' colour.
//
// A chart has at most ten series of each kind: a further one, and a line of an unknown kind,
// is skipped; so is a point whose X or value cannot be read, and a bar whose X lies outside
// 0 to kMaxXBarra (bars are drawn in places 0 to X).
#include "platform/ui/Form.h"
#include "platform/rtl/StringList.h"

#include <QColor>
#include <QList>
#include <QString>

#include <utility>

class QAbstractSeries;
class QChart;
class QChartView;
class TPanel;
class TSpeedButton;
namespace Ui {
class TfGENEGRAF;
}

class TfGENEGRAF : public TForm
{
    Q_OBJECT
public:
    explicit TfGENEGRAF(QObject *Owner = nullptr);
    ~TfGENEGRAF() override;

    // The chart's description, set before the form is shown.
    QString ParametrosGrafico;
    QString DatosGrafico;
    // The parameters and the series lines while the chart is built.
    TStringList ListaDatos;
    TStringList ListaDatosGrafico;

    // The series made, by kind, in the order of their lines (at most kMaxSeriesTipo each).
    static constexpr int kMaxSeriesTipo = 10;
    static constexpr int kMaxXBarra = 1000;
    QList<QAbstractSeries *> LineSeries, PieSeries, BarSeries, PointSeries, HorizBarSeries;
    int IXLineSeries = 0, IXPieSeries = 0, IXBarSeries = 0, IXPointSeries = 0, IXHorizBarSeries = 0;

    // Controls.
    QChartView *Chart1 = nullptr;
    TPanel *PanelControl = nullptr;
    TSpeedButton *pbEtiqueta_Leyenda = nullptr;
    TSpeedButton *pbEtiqueta2_Marcas = nullptr;
    TSpeedButton *pbImprimir = nullptr;
    TPanel *PanelStatusBar = nullptr;

    QChart *Grafico() const;

    // The colours of the chart: the background's gradient from top to bottom and the walls.
    static constexpr int kColorFondoInicio = 16744448;
    static constexpr int kColorFondoFin = 8454143;
    static constexpr int kColorParedes = 14286847;
    // The palette points take in turn when they have no colour; it stays on its last colour.
    static const QStringList &Paleta();

    Q_INVOKABLE void FormShow(QObject *Sender);
    Q_INVOKABLE void FormActivate(QObject *Sender);
    void FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void FormKeyPress(QObject *Sender, QChar &Key);
    Q_INVOKABLE void pbEtiqueta_LeyendaClick(QObject *Sender);
    Q_INVOKABLE void pbEtiqueta2_MarcasClick(QObject *Sender);
    Q_INVOKABLE void pbImprimirClick(QObject *Sender);

private:
    void AplicarParametros();
    void CrearSeries();
    // The series of one line, or none for an unknown kind or an eleventh series of a kind.
    void CrearSerie(const TStringList &Linea);
    // The colour of a point: its own, else its series', else the palette's next.
    QColor ColorPunto(const QString &ColorPropio, const QString &ColorSerie);
    void ColocarEjesBarras();
    // The legend lists the series asked for in it, a series of bars once under its title.
    void AjustarLeyenda();
    void AplicarMarcas(bool Visibles);

    // A bar waiting for the bars' axis: bars stand at their X once every line is read.
    struct PuntoBarra
    {
        int X;
        double Valor;
        QString Etiqueta;
        QColor Color;
    };
    void AgregarBarra(QAbstractSeries *Serie, const PuntoBarra &Punto);

    Ui::TfGENEGRAF *ui;
    int m_posicionPaleta = 0;
    QList<std::pair<QAbstractSeries *, QList<PuntoBarra>>> m_barras;
    QList<QAbstractSeries *> m_fueraLeyenda;
};

// Shows the chart of the parameters and series modally, then frees the form.
void VisualizarGrafico(const QString &Parametros, const QString &Datos);

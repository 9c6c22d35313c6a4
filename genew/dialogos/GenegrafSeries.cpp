// The chart viewer's series: one per line of the series text, of the kind its "Tipo" names,
// with its points, colours, title, legend entry and marks; bars are placed once every line is
// read, on axes labelled with their points' labels.
#include "genew/dialogos/Genegraf.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicAspecto.h"
#include "genew/nucleo/GeneinicEstilos.h"
#include "genew/rutinas/GenerutiNombres.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/SpeedButton.h"

#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QFont>
#include <QHash>
#include <QHorizontalStackedBarSeries>
#include <QImage>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPieLegendMarker>
#include <QPieSeries>
#include <QPieSlice>
#include <QScatterSeries>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>
#include <optional>
#include "platform/rtl/Crlf.h"

namespace {


QFont FuenteMarcas()
{
    QFont fuente = FuenteAplicacion;
    // Qt reports a point size of -1 for a font sized in pixels; such a font gets 8 points.
    const int puntos = fuente.pointSize() > 0 ? fuente.pointSize() : 8;
    fuente.setPointSize(fGENEINIC ? fGENEINIC->ScaleValue(puntos) : puntos);
    fuente.setBold(false);
    fuente.setItalic(false);
    fuente.setUnderline(false);
    fuente.setStrikeOut(false);
    return fuente;
}

QColor ColorMarcas()
{
    return QColorDeColor(fGENEINIC ? fGENEINIC->GetStyleSystemColor(clWindowText) : 0);
}

// A downward triangle in the colour, the marker of a "Triangulo Invertido" series.
QImage TrianguloInvertido(const QColor &Color)
{
    // In the 11 by 11 image the corners are (0,1), (10,1) and (5,10), which leaves the outline
    // inside the image.
    constexpr int lado = 11;
    QImage imagen(lado, lado, QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Qt::transparent);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath triangulo;
    triangulo.moveTo(0, 1);
    triangulo.lineTo(lado - 1, 1);
    triangulo.lineTo((lado - 1) / 2.0, lado - 1);
    triangulo.closeSubpath();
    p.fillPath(triangulo, Color);
    p.setPen(Color.darker());
    p.drawPath(triangulo);
    return imagen;
}

// The stretch of an axis the series need.
struct Rango
{
    double Minimo = 0, Maximo = 0;
    bool Lleno = false;
    // The first value sets both ends, so the initial zeros do not count: including 5 and then 3
    // gives 3 to 5, not 0 to 5.
    void Incluir(double Valor)
    {
        Minimo = Lleno ? std::min(Minimo, Valor) : Valor;
        Maximo = Lleno ? std::max(Maximo, Valor) : Valor;
        Lleno = true;
    }
    bool Vacio() const { return !Lleno; }
};

// Axis labels must differ: a repeated label gets invisible marks after it.
QString EtiquetaUnica(const QString &Etiqueta, QStringList &Usadas)
{
    // QCategoryAxis ignores a category whose label it already has, which would leave a bar's place
    // without a label. The mark added is a zero width space: a second "Enero" carries one and a
    // third carries two, and all three look the same.
    QString e = Etiqueta;
    while (Usadas.contains(e)) e += QChar(0x200B);
    Usadas << e;
    return e;
}

} // namespace

// The palette position moves only when a point really takes its colour from there, and it carries
// over from one series to the next until FormShow resets it. The points after the eighteenth such
// one all get the last name of the list.
QColor TfGENEGRAF::ColorPunto(const QString &ColorPropio, const QString &ColorSerie)
{
    int color = ObtenerColorPorNombre(ColorPropio.isEmpty() ? ColorSerie : ColorPropio);
    if (color == 0) {
        const QStringList &paleta = Paleta();
        color = ObtenerColorPorNombre(paleta[m_posicionPaleta]);
        if (m_posicionPaleta < paleta.size() - 1) ++m_posicionPaleta;
    }
    return QColorDeColor(color);
}

// The order of the last three calls matters. CrearSerie only collects the bars, and
// ColocarEjesBarras turns them into bar sets. The legend has entries for bars only once those sets
// exist, and the marks set their font on each set.
void TfGENEGRAF::CrearSeries()
{
    ListaDatosGrafico.setText(DatosGrafico);
    m_barras.clear();
    m_fueraLeyenda.clear();
    for (int i = 0; i < ListaDatosGrafico.Count(); ++i) {
        TStringList linea;
        linea.setText(ReemplazarTodo(QStringLiteral(";"), kCRLF, ListaDatosGrafico[i]));
        CrearSerie(linea);
    }
    ColocarEjesBarras();
    AjustarLeyenda();
    AplicarMarcas(pbEtiqueta2_Marcas->isChecked());
}

// The list chosen by "Tipo" also serves as the series' kind in the rest of the method: the later
// comparisons are with its address.
void TfGENEGRAF::CrearSerie(const TStringList &Linea)
{
    const QString tipo = ObtenerValorLista(QStringLiteral("Tipo"), Linea);
    QList<QAbstractSeries *> *series = tipo == QLatin1String("Lineas")    ? &LineSeries
                                       : tipo == QLatin1String("Tarta")   ? &PieSeries
                                       : tipo == QLatin1String("Barras")  ? &BarSeries
                                       : tipo == QLatin1String("Puntos")  ? &PointSeries
                                       : tipo == QLatin1String("BarrasH") ? &HorizBarSeries
                                                                          : nullptr;
    // Checked before the series is created, so a skipped line leaves no object without an owner.
    if (!series || series->size() >= kMaxSeriesTipo) return;

    QAbstractSeries *serie = nullptr;
    QXYSeries *xy = nullptr;
    QPieSeries *tarta = nullptr;
    if (series == &LineSeries) {
        serie = xy = new QLineSeries();
        xy->setPointsVisible(true);
    } else if (series == &PointSeries) {
        auto *puntos = new QScatterSeries();
        puntos->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
        puntos->setMarkerSize(9);
        serie = xy = puntos;
    } else if (series == &PieSeries) {
        serie = tarta = new QPieSeries();
    } else if (series == &BarSeries) {
        // Every point becomes a bar set of its own, with a value at its X and 0 elsewhere.
        // Stacked, the zeros take no room and each bar keeps the full width at its place; a
        // grouped series would divide each place among all the sets. The same holds for the
        // horizontal kind.
        serie = new QStackedBarSeries();
    } else {
        serie = new QHorizontalStackedBarSeries();
    }
    *series << serie;
    IXLineSeries = int(LineSeries.size());
    IXPieSeries = int(PieSeries.size());
    IXBarSeries = int(BarSeries.size());
    IXPointSeries = int(PointSeries.size());
    IXHorizBarSeries = int(HorizBarSeries.size());
    serie->setName(ObtenerValorLista(QStringLiteral("Titulo"), Linea));

    // The points, up to the first empty item.
    const QString colorSerie = ObtenerValorLista(QStringLiteral("Color"), Linea);
    // "1:10:Enero/2:20:Febrero:Rojo" gives two points: X 1, value 10, label "Enero" and no colour
    // of its own, then X 2, value 20, label "Febrero" in "Rojo".
    const QStringList valores = ObtenerValorLista(QStringLiteral("Valores"), Linea).split(u'/');
    QColor primero;
    for (const QString &punto : valores) {
        // A "/" at the end yields an empty item, which ends the loop. An empty item in the middle
        // ends it as well, and the points after it are not read.
        if (punto.isEmpty()) break;
        int x = 0;
        double valor = 0;
        if (!TryStrToInt(ObtenerElemento(0, punto, QStringLiteral(":")), x)) continue;
        if (!TryStrToFloat(ObtenerElemento(1, punto, QStringLiteral(":")), valor)) continue;
        const QString etiqueta = ObtenerElemento(2, punto, QStringLiteral(":"));
        const QString colorPropio = ObtenerElemento(3, punto, QStringLiteral(":"));
        // The limit bounds the memory used later, as each bar gets a list with one value per place
        // up to the series' largest X. The test stands before ColorPunto, so a skipped bar uses up
        // no palette colour.
        if ((series == &BarSeries || series == &HorizBarSeries) && (x < 0 || x > kMaxXBarra)) continue;
        const QColor color = ColorPunto(colorPropio, colorSerie);
        if (!primero.isValid()) primero = color;
        if (xy) {
            xy->append(x, valor);
            // The colour belongs to the point just appended, whose index is the new count less
            // one.
            xy->setPointConfiguration(int(xy->count()) - 1, QXYSeries::PointConfiguration::Color, color);
        } else if (tarta) {
            QPieSlice *porcion = tarta->append(etiqueta, valor);
            porcion->setColor(color);
        } else {
            AgregarBarra(serie, PuntoBarra{x, valor, etiqueta, color});
        }
    }
    // The series as a whole takes the colour of its first accepted point.
    if (xy && primero.isValid()) xy->setColor(primero);
    // The triangle image is used instead of the rectangular marker and has one colour for the
    // whole series; red serves only when no point was accepted.
    if (series == &PointSeries && ObtenerValorLista(QStringLiteral("Estilo"), Linea) == QLatin1String("Triangulo Invertido"))
        xy->setLightMarker(TrianguloInvertido(primero.isValid() ? primero : QColor(Qt::red)));

    // The chart takes ownership here. The pie's legend markers, needed just below, exist only from
    // this call on. A bar series goes in still empty and gets its sets in ColocarEjesBarras.
    Grafico()->addSeries(serie);
    if (tarta) {
        // The marks of a pie: the label and its share of the total.
        for (QPieSlice *porcion : tarta->slices()) {
            // The shares are right only now that all slices are in. Slices "A" of 30 and "B" of 10
            // become "A 75 %" and "B 25 %", since percentage() returns a fraction of 1.
            const QString etiqueta = porcion->label();
            porcion->setLabel(etiqueta + u' ' + FormatFloat(QStringLiteral("##0.##"), porcion->percentage() * 100)
                              + QStringLiteral(" %"));
            porcion->setLabelArmLengthFactor(0.05);
            // The legend entry follows its slice's label, so the plain label is put back on it
            // after the share was added: the legend shows "A", the mark "A 75 %".
            for (QLegendMarker *m : Grafico()->legend()->markers(tarta))
                if (static_cast<QPieLegendMarker *>(m)->slice() == porcion) m->setLabel(etiqueta);
        }
    }
    // Anything but "SI", a missing item included, keeps the series out of the legend.
    if (ObtenerValorLista(QStringLiteral("IncluirEnLeyenda"), Linea) != QLatin1String("SI")) m_fueraLeyenda << serie;
}

// Qt Charts makes one legend marker per bar set, which here means one per point. The first is kept
// and renamed to the series' title, and the others are hidden. It has to run after the sets were
// appended, or there would be no markers to adjust.
void TfGENEGRAF::AjustarLeyenda()
{
    for (QAbstractSeries *serie : Grafico()->series()) {
        const QList<QLegendMarker *> marcadores = Grafico()->legend()->markers(serie);
        const bool barras = BarSeries.contains(serie) || HorizBarSeries.contains(serie);
        for (int i = 0; i < marcadores.size(); ++i) {
            // The bars of a series are one entry, under the series' title.
            const bool visible = !m_fueraLeyenda.contains(serie) && (!barras || i == 0);
            marcadores[i]->setVisible(visible);
            if (visible && barras) marcadores[i]->setLabel(serie->name());
        }
    }
}

// Groups the points by series, with both series and points in the order they were read. A bar
// series without an accepted point gets no group, and so neither bar sets nor a category axis on
// its account.
void TfGENEGRAF::AgregarBarra(QAbstractSeries *Serie, const PuntoBarra &Punto)
{
    for (auto &[serie, puntos] : m_barras)
        if (serie == Serie) {
            puntos << Punto;
            return;
        }
    m_barras.append({Serie, QList<PuntoBarra>{Punto}});
}

// Works out the stretch both axes must cover, turns the collected bars into bar sets, then creates
// one pair of axes shared by all series except pies. Sharing them keeps a line and the bars of the
// same X aligned.
void TfGENEGRAF::ColocarEjesBarras()
{
    QChart *grafico = Grafico();
    QList<QAbstractSeries *> conEjes;
    // A pie has no axes, so a chart made only of pies ends here without any.
    for (QAbstractSeries *s : grafico->series())
        if (s->type() != QAbstractSeries::SeriesTypePie) conEjes << s;
    if (conEjes.isEmpty()) return;

    // What each axis must show: the X of the points and bars along one, their values along the
    // other (bars from 0, the bars of one X of a series one upon the other).
    Rango horizontal, vertical;
    for (QAbstractSeries *s : conEjes)
        if (auto *xy = qobject_cast<QXYSeries *>(s))
            for (const QPointF &p : xy->points()) {
                horizontal.Incluir(p.x());
                vertical.Incluir(p.y());
            }

    // Each bar is a set of its own, of values 0 but in its place X, in its colour: the bars of a
    // series stand in their places in their own colours.
    QList<std::pair<int, QString>> etiquetasVerticales, etiquetasHorizontales;
    bool hayVerticales = false, hayHorizontales = false;
    for (const auto &[serie, puntos] : m_barras) {
        auto *barras = static_cast<QAbstractBarSeries *>(serie);
        const bool esVertical = BarSeries.contains(serie);
        (esVertical ? hayVerticales : hayHorizontales) = true;
        Rango &lugares = esVertical ? horizontal : vertical;
        Rango &valores = esVertical ? vertical : horizontal;
        int maximo = 0;
        // Bars at the same X pile up, positive values upwards from 0 and negative ones downwards,
        // so the axis has to hold the running sums and not the single values. Values 5, 3 and -2
        // at one X need -2 to 8. Both sums start at 0, which keeps 0 within the range.
        QHash<int, std::pair<double, double>> pilas; // X: the sum below 0 and above it
        for (const PuntoBarra &p : puntos) {
            maximo = std::max(maximo, p.X);
            auto &[abajo, arriba] = pilas[p.X];
            (p.Valor < 0 ? abajo : arriba) += p.Valor;
            valores.Incluir(abajo);
            valores.Incluir(arriba);
        }
        for (const PuntoBarra &p : puntos) {
            // With a largest X of 5, a bar of value 7 at X 3 gets the six values 0, 0, 0, 7, 0, 0.
            // The index is valid because CrearSerie let no X below 0 through and maximo is the
            // largest X of this series.
            QList<qreal> cantidades(maximo + 1, 0.0);
            cantidades[p.X] = p.Valor;
            auto *conjunto = new QBarSet(p.Etiqueta);
            conjunto->append(cantidades);
            if (esVertical) {
                QLinearGradient degradado(0, 0, 1, 0);
                degradado.setCoordinateMode(QGradient::ObjectBoundingMode);
                degradado.setColorAt(0, p.Color);
                degradado.setColorAt(1, p.Color.lighter(160));
                conjunto->setBrush(degradado);
                conjunto->setBorderColor(p.Color.darker(130));
            } else {
                conjunto->setColor(p.Color);
            }
            // The bar series owns the set from here on.
            barras->append(conjunto);
            (esVertical ? etiquetasVerticales : etiquetasHorizontales) << std::pair{p.X, p.Etiqueta};
            // Half a place on each side leaves room for the whole width of the outer bars: places
            // 1 to 3 give a range from 0.5 to 3.5.
            lugares.Incluir(p.X - 0.5);
            lugares.Incluir(p.X + 0.5);
        }
        barras->setBarWidth(0.6);
    }

    // The places of bars are labelled with their points' labels; other axes show values.
    const auto ejeCategorias = [](QList<std::pair<int, QString>> Etiquetas, const Rango &Lugares) {
        auto *eje = new QCategoryAxis();
        eje->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        // The categories must be appended with rising values, as QCategoryAxis ignores one that is
        // not above the last. The sort is stable, so among bars with the same X the first one read
        // gives the label: 2 "Feb", 1 "Ene", 2 "Otro" yields "Ene" at 1 and "Feb" at 2.
        std::stable_sort(Etiquetas.begin(), Etiquetas.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        QStringList usadas;
        std::optional<int> anterior;
        for (const auto &[x, etiqueta] : Etiquetas) {
            // An empty optional equals no number, so the first place is labelled even when its X
            // is 0.
            if (anterior == x) continue;
            // A bar without a label shows its X instead.
            eje->append(EtiquetaUnica(etiqueta.isEmpty() ? QString::number(x) : etiqueta, usadas), x);
            anterior = x;
        }
        eje->setRange(Lugares.Minimo, Lugares.Maximo);
        return static_cast<QAbstractAxis *>(eje);
    };
    const auto ejeValores = [](const Rango &Valores) {
        auto *eje = new QValueAxis();
        double minimo = Valores.Vacio() ? 0 : Valores.Minimo, maximo = Valores.Vacio() ? 1 : Valores.Maximo;
        // An axis needs some length: a single value of 5 gets 4 to 6 before the rounding to nice
        // numbers, and an axis with nothing to show gets 0 to 1.
        if (minimo == maximo) {
            minimo -= 1;
            maximo += 1;
        }
        eje->setRange(minimo, maximo);
        eje->applyNiceNumbers();
        return static_cast<QAbstractAxis *>(eje);
    };
    // One bar series of a direction is enough to give its axis labels in place of numbers, also
    // for the lines and points that share it.
    QAbstractAxis *ejeX = hayVerticales ? ejeCategorias(etiquetasVerticales, horizontal) : ejeValores(horizontal);
    QAbstractAxis *ejeY = hayHorizontales ? ejeCategorias(etiquetasHorizontales, vertical) : ejeValores(vertical);
    // Both axes join the chart before any series is attached, since attachAxis works only with an
    // axis and a series of the same chart. The chart owns them from then on.
    grafico->addAxis(ejeX, Qt::AlignBottom);
    grafico->addAxis(ejeY, Qt::AlignLeft);
    for (QAbstractSeries *s : conEjes) {
        s->attachAxis(ejeX);
        s->attachAxis(ejeY);
    }
}

// Serves both the first build and the marks button. Font and colour are set on each call, hidden
// marks included, and only the visibility depends on the argument. A pie shows the label and share
// that CrearSerie gave its slices, the other kinds their values.
void TfGENEGRAF::AplicarMarcas(bool Visibles)
{
    const QFont fuente = FuenteMarcas();
    const QColor color = ColorMarcas();
    for (QAbstractSeries *s : Grafico()->series()) {
        if (auto *xy = qobject_cast<QXYSeries *>(s)) {
            xy->setPointLabelsFormat(QStringLiteral("@yPoint"));
            xy->setPointLabelsFont(fuente);
            xy->setPointLabelsColor(color);
            // Without clipping, the label of a point at the edge of the plot area is drawn whole.
            xy->setPointLabelsClipping(false);
            xy->setPointLabelsVisible(Visibles);
        } else if (auto *tarta = qobject_cast<QPieSeries *>(s)) {
            for (QPieSlice *porcion : tarta->slices()) {
                porcion->setLabelFont(fuente);
                porcion->setLabelColor(color);
                porcion->setLabelVisible(Visibles);
            }
        } else if (auto *barras = qobject_cast<QAbstractBarSeries *>(s)) {
            barras->setLabelsFormat(QStringLiteral("@value"));
            barras->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
            // Bars keep the label font and colour in each set, but the visibility in the series.
            for (QBarSet *conjunto : barras->barSets()) {
                conjunto->setLabelFont(fuente);
                conjunto->setLabelColor(color);
            }
            barras->setLabelsVisible(Visibles);
        }
    }
}

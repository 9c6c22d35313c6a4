// The time scale of planning charts and the operator code their calendars use.
//
// The scale spreads the days from the start to the final date (both included) over the width
// of a rectangle: a date t lies at round((t - start) * W / D) pixels from the rectangle's left
// edge, halves going to the even pixel, with D days and W pixels. Each part (days, weeks,
// months, today) is drawn when the options name it; "Cabecera <part>" leaves its marks out and
// "Linea <part>" its labels. Labels stand 3 pixels right of their mark, at 0 or 4 pixels from
// the top of the canvas. The painter keeps the last pen, brush and font.
#include "genew/modulo/Genemodu.h"

#include "genew/rutinas/GenerutiFechas.h"
#include "platform/rtl/DateTime.h"

#include <QColor>
#include <QDate>
#include <QFont>
#include <QPainter>
#include <QRect>

#include <cmath>

namespace {

const QColor kPlata(0xC0, 0xC0, 0xC0);
const QColor kGris(0x80, 0x80, 0x80);
const QColor kRojo(0xFF, 0x00, 0x00);
const QColor kFucsia(0xFF, 0x00, 0xFF);

class EscalaTiempo
{
public:
    EscalaTiempo(QPainter &Canvas, const QRect &Rect, double Inicio, double Final)
        : canvas(Canvas), rect(Rect), inicio(std::floor(Inicio)),
          dias(std::floor(Final) - std::floor(Inicio) + 1), ancho(Rect.right() - Rect.left())
    {
    }

    bool Vacia() const { return dias <= 0; }
    double Inicio() const { return inicio; }
    double Final() const { return inicio + dias - 1; }

    // The offset of the date from the rectangle's left edge.
    int X(double t) const { return int(std::nearbyint((t - inicio) * ancho / dias)); }

    void Marca(double t)
    {
        canvas.setPen(kPlata);
        canvas.drawPoint(rect.left() + X(t), (rect.top() + rect.bottom()) / 2);
    }

    void Linea(double t, const QColor &color)
    {
        canvas.setPen(color);
        const int x = rect.left() + X(t);
        canvas.drawLine(x, rect.top(), x, rect.bottom());
    }

    void Etiqueta(double t, int altura, const QString &texto, int puntos, bool negrita, const QColor &color)
    {
        QFont fuente = canvas.font();
        fuente.setPointSize(puntos);
        fuente.setBold(negrita);
        canvas.setFont(fuente);
        canvas.setPen(color);
        canvas.drawText(QRect(rect.left() + X(t) + 3, altura, 1000, 1000), Qt::AlignLeft | Qt::AlignTop, texto);
    }

private:
    QPainter &canvas;
    QRect rect;
    double inicio;
    double dias;
    int ancho;
};

bool Contiene(const QString &Opciones, const char *palabra)
{
    return Opciones.contains(QLatin1String(palabra));
}

void DibujarDias(EscalaTiempo &escala, const QString &Opciones)
{
    const bool marcas = !Contiene(Opciones, "Cabecera Dias");
    const bool letras = !Contiene(Opciones, "Linea Dias");
    for (double t = escala.Inicio(); t <= escala.Final(); t += 1) {
        if (marcas) escala.Marca(t);
        if (letras && escala.X(t + 1) - escala.X(t) > 5) {
            const int dia = DateTimeToQDate(t).dayOfWeek();
            const QString letra = ObtenerNombreDiaSemana(dia).left(1).toUpper();
            escala.Etiqueta(t, 4, letra, 6, false, letra == QLatin1String("D") ? kRojo : kGris);
        }
    }
}

void DibujarSemanas(EscalaTiempo &escala, const QString &Opciones)
{
    const bool lineas = !Contiene(Opciones, "Cabecera Semanas");
    const bool numeros = !Contiene(Opciones, "Linea Semanas");
    double t = escala.Inicio();
    while (DateTimeToQDate(t).dayOfWeek() != 1) t += 1;
    for (; t <= escala.Final(); t += 7) {
        if (lineas) escala.Linea(t, kPlata);
        if (numeros) escala.Etiqueta(t, 0, QString::number(DateTimeToQDate(t).weekNumber()), 8, false, kGris);
    }
}

void DibujarMeses(QPainter &Canvas, EscalaTiempo &escala, const QString &Opciones)
{
    const bool lineas = !Contiene(Opciones, "Cabecera Meses");
    const bool nombres = !Contiene(Opciones, "Linea Meses");
    QDate mes = DateTimeToQDate(escala.Inicio());
    if (mes.day() != 1) mes = QDate(mes.year(), mes.month(), 1).addMonths(1);
    for (; QDateToDateTime(mes) <= escala.Final(); mes = mes.addMonths(1)) {
        const double t = QDateToDateTime(mes);
        if (lineas) {
            Canvas.setBrush(Qt::white);
            escala.Linea(t, kGris);
        }
        if (nombres) escala.Etiqueta(t, 0, ObtenerNombreMes(mes.month()).left(3), 8, true, Qt::black);
    }
}

} // namespace

void TModuloDatos::DibujaDatosDiasCanvas(QPainter *Canvas, const QRect &Rect, TDateTime FechaInicioHorizonte,
                                         TDateTime FechaFinalHorizonte, const QString &Opciones)
{
    if (!Canvas) return;
    EscalaTiempo escala(*Canvas, Rect, FechaInicioHorizonte, FechaFinalHorizonte);
    if (escala.Vacia()) return;
    if (Contiene(Opciones, "Dias")) DibujarDias(escala, Opciones);
    if (Contiene(Opciones, "Semanas")) DibujarSemanas(escala, Opciones);
    if (Contiene(Opciones, "Meses")) DibujarMeses(*Canvas, escala, Opciones);
    if (Contiene(Opciones, "Hoy")) escala.Linea(Now(), kFucsia);
}

int TModuloDatos::CodigoOperarioCalendarios(int CodigoOperario)
{
    const QString r = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT CodigoOperarioPresencia FROM PERSONAL   WHERE CodigoOperario = ")
                                               + QString::number(CodigoOperario),
                                           QStringLiteral("Database"), QString());
    if (r.startsWith(QLatin1String("Error"))) return CodigoOperario;
    bool ok = false;
    const int codigo = r.section(QStringLiteral("\r\n"), 0, 0).section(u'|', 0, 0).trimmed().toInt(&ok);
    return ok && codigo != 0 ? codigo : CodigoOperario;
}

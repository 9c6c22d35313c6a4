// Page adjustments of continuous formats and of TicketBAI invoices: the header's frames that
// reach the end of the lines area are painted over in white and drawn again lengthened (or
// shortened), the carried-forward foot moves down with the extended lines area, and a
// TicketBAI foot moves up 40 mm to leave room for the identifier and its QR code.
#include "genew/dialogos/Genelimp.h"

#include "genew/dialogos/GenelimpTexto.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/Field.h"

#include <cmath>

using namespace genelimp;

namespace {

const int kPartes = 16;

bool EsMarco(const QString &linea)
{
    return linea.startsWith(QLatin1String("Rect=")) || linea.startsWith(QLatin1String("Line="));
}

bool EsFamiliaRect(const QString &linea)
{
    for (const char *k : {"Rect=", "Line=", "Graf=", "CBar=", "DMtx=", "QRCd="})
        if (linea.startsWith(QLatin1String(k))) return true;
    return false;
}

bool EsFamiliaText(const QString &linea)
{
    for (const char *k : {"Text=", "Vari=", "Camp=", "Conc=", "Expr=", "Suma="})
        if (linea.startsWith(QLatin1String(k))) return true;
    return false;
}

// The ";"-separated parts of a line, padded to 16; part 0 holds the key and the first
// parameter.
QStringList PartesPie(const QString &linea)
{
    QStringList p = linea.split(u';');
    while (p.size() < kPartes) p << QString();
    return p;
}

// Parameter n (from 1) of the parts.
QString Param(const QStringList &p, int n)
{
    return n == 1 ? TextoParametros(p.at(0)) : p.value(n - 1);
}

int Truncado(const QString &texto)
{
    const double v = Numero(texto);
    return std::isfinite(v) ? int(std::trunc(std::clamp(v, -1.0e9, 1.0e9))) : 0;
}

// The integer part of (value + 1), as the foot shifts read a position.
int Desplazable(const QString &texto)
{
    const double v = Numero(texto) + 1;
    return std::isfinite(v) ? int(std::trunc(std::clamp(v, -1.0e9, 1.0e9))) : 0;
}

} // namespace

void TfGENELIMP::ExtenderMarcosCabecera(int Desplazamiento)
{
    QList<QStringList> marcos;
    for (const QString &l : std::as_const(InstrucCab))
        if (EsMarco(l)) marcos << PartesPie(l);
    if (marcos.isEmpty()) return;
    int m = Truncado(Param(marcos.first(), 4));
    for (const QStringList &p : marcos) m = std::max(m, Truncado(Param(p, 4)));
    // Painted over in white.
    for (QStringList p : marcos) {
        const int y2 = Truncado(Param(p, 4));
        if (y2 < FinLineas || y2 > m) continue;
        p[5] = QStringLiteral("Blanco");
        p[7] = QStringLiteral("Blanco");
        EjecutarInstruccion(Reconstruir(p, kPartes));
    }
    // Drawn again to the new end.
    for (QStringList p : marcos) {
        const int y1 = Truncado(Param(p, 2));
        const int y2 = Truncado(Param(p, 4));
        const int mayor = std::max(y1, y2);
        if (mayor < FinLineas || mayor > m) continue;
        const QString g = QString::number(mayor + Desplazamiento);
        if (p.at(0).startsWith(QLatin1String("Line=")) && y1 == y2) p[1] = g;
        p[3] = g;
        EjecutarInstruccion(Reconstruir(p, kPartes));
    }
}

void TfGENELIMP::DesplazarPieSumaYSigue(int Desplazamiento)
{
    // The section as the format loaded it, so that each document moves it once.
    QStringList movidas;
    for (const QString &l : std::as_const(InstrucPieSumaYSigueCargada)) {
        if (!EsFamiliaRect(l) && !EsFamiliaText(l)) {
            movidas << l;
            continue;
        }
        QStringList p = PartesPie(l);
        p[1] = QString::number(Desplazable(p.at(1)) + Desplazamiento);
        if (EsFamiliaRect(l)) p[3] = QString::number(Desplazable(p.at(3)) + Desplazamiento);
        movidas << Reconstruir(p, kPartes);
    }
    InstrucPieSumaYSigue = movidas;
}

void TfGENELIMP::ComponerPieTicketBAI()
{
    if (!Temporal->FindField(QStringLiteral("IdTicketBAI")) || !Temporal->FindField(QStringLiteral("QRTicketBAI")))
        return;
    // 1. Without a line height there is no room to measure: the foot stays on this page.
    EstaProcesandoLineas = false;
    bool paginaNueva = false;
    if (AlturaLinea != 0 && NumeroLinea - 1 > NumeroLineasMax - 40 / AlturaLinea) {
        ImprimirPieSumaYSigue();
        ImprimirPiePagina();
        SiguienteHoja();
        NumeroLinea = 1;
        ImprimirCabecera();
        paginaNueva = true;
    }
    // 2.
    int a = 0;
    for (const QString &l : std::as_const(InstrucCab))
        if (EsMarco(l)) a = std::max(a, Truncado(Param(PartesPie(l), 4)));
    ExtenderMarcosCabecera(-40);
    // 3.
    if (paginaNueva) {
        for (const QString &l : std::as_const(InstrucLin)) {
            if (!l.startsWith(QLatin1String("Camp=")) || !l.contains(QLatin1String("Descripcion"))) continue;
            const QStringList p = PartesPie(l);
            EjecutarInstruccion(QStringLiteral("Text=") + Param(p, 1) + u';' + QString::number(InicioLineas) + u';'
                                + Param(p, 3) + QStringLiteral(";Página forzada por normativa TicketBAI"));
            break;
        }
    }
    // 4.
    QStringList pie;
    for (const QString &l : std::as_const(InstrucPie)) {
        if (!EsFamiliaRect(l) && !EsFamiliaText(l)) {
            pie << l;
            continue;
        }
        QStringList p = PartesPie(l);
        const int y1 = Desplazable(p.at(1));
        a = std::max(a, y1);
        p[1] = QString::number(y1 - 40);
        if (EsFamiliaRect(l)) {
            const int y2 = Desplazable(p.at(3));
            a = std::max(a, y2);
            p[3] = QString::number(y2 - 40);
        }
        pie << Reconstruir(p, kPartes);
    }
    InstrucPie = pie;
    // 5.
    int r = 0;
    for (const QStringList *seccion : {&InstrucCab, &InstrucPie})
        for (const QString &l : *seccion)
            if (EsMarco(l)) r = std::max(r, Truncado(Param(PartesPie(l), 3)));
    // 6.
    EjecutarInstruccion(QStringLiteral("Font=;;Negro;"));
    // 7.
    const QString formato = Impreso->FieldByName(QStringLiteral("Formato"))->AsString();
    int ancho = 210;
    bool apaisado = false;
    if (formato == QLatin1String("A5")) {
        ancho = 148;
    } else if (formato == QLatin1String("A4-Apaisado")) {
        ancho = 297;
        apaisado = true;
    } else if (formato == QLatin1String("A5-Apaisado")) {
        apaisado = true;
    } else if (formato.contains(u'x')) {
        bool ok = false;
        const int antes = formato.section(u'x', 0, 0).trimmed().toInt(&ok);
        ancho = ok ? antes : 210;
        const int despues = formato.section(u'x', 1, 1).trimmed().toInt(&ok);
        apaisado = (ok ? despues : 297) < ancho;
    }
    if (r == 0) r = ancho;
    // 8.
    if (!apaisado) {
        const int q = ancho / 2 - 15;
        EjecutarInstruccion(QStringLiteral("Camp=0;%1;%2;IdTicketBAI;C").arg(a - 35).arg(ancho));
        EjecutarInstruccion(QStringLiteral("QRCd=%1;%2;%3;%4;QRTicketBAI").arg(q).arg(a - 30).arg(q + 30).arg(a));
    } else {
        const int q = r - 35;
        EjecutarInstruccion(QStringLiteral("Camp=0;%1;%2;IdTicketBAI;D").arg(a - 35).arg(r));
        EjecutarInstruccion(QStringLiteral("QRCd=%1;%2;%3;%4;QRTicketBAI").arg(q).arg(a - 30).arg(q + 30).arg(a));
    }
}

// TfRRHHCAOP: the month grid. Showing a month fills the cells with the day numbers and reads
// the month's days of the operator and of the company calendar once; drawing a cell shows the
// operator's day, or the company's where the operator has none, with its marks, situation and
// schedule.
#include "personnel/RRHHCAOP.h"

#include "genew/datos/KRMHelpers.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/Edit.h"
#include "platform/ui/StringGrid.h"

#include <QFont>
#include <QPainter>

namespace {

// Reads the rows of the table's range into the days of the month by day number.
void LeerDias(TKRMTable *Tabla, QHash<int, QHash<QString, QString>> &Dias)
{
    Dias.clear();
    if (!Tabla->Active()) return;
    for (Tabla->First(); !Tabla->Eof(); Tabla->Next()) {
        int a = 0, m = 0, d = 0;
        DecodeDate(Tabla->FieldByName(QStringLiteral("Fecha"))->AsDateTime(), a, m, d);
        QHash<QString, QString> valores;
        for (const char *c : {"EsDiaTrabajado", "EsDiaFestivo", "EsDiaVacaciones", "EsDiaPuente", "EsDiaPermiso",
                              "NumeroHorario", "Situacion"})
            if (const TField *f = Tabla->FindField(QString::fromLatin1(c))) valores.insert(QString::fromLatin1(c), f->AsString());
        Dias.insert(d, valores);
    }
}

} // namespace

TDateTime TfRRHHCAOP::FechaCelda(int ACol, int ARow) const
{
    if (ARow < 1 || ARow > 6) return 0;
    const int dia = SGrid->Cells(ACol, ARow).toInt();
    return dia > 0 ? EncodeDate(AnoCalendario, MesCalendario, dia) : TDateTime(0);
}

void TfRRHHCAOP::MostrarMesCalendario(TDateTime Fecha)
{
    int ano = 0, mes = 0, dia = 0;
    DecodeDate(Fecha, ano, mes, dia);
    const TDateTime primero = EncodeDate(ano, mes, 1);
    // Monday 1 to Sunday 7.
    const int semana = (DayOfWeek(primero) + 5) % 7 + 1;
    const int dias = DaysInMonth(primero);
    for (int p = 1; p <= 42; ++p) {
        const int d = p - semana + 1;
        SGrid->SetCells((p - 1) % 7, (p - 1) / 7 + 1, d >= 1 && d <= dias ? QString::number(d) : QString());
    }
    const QString operario = EditOperario->text();
    const QString sentencia = CodigoOperarioMaestro != 0
                                  ? QStringLiteral("SELECT Nombre FROM OPERARIO WHERE Codigo = ") + operario
                                  : QStringLiteral("SELECT Nombre FROM PERSONAL WHERE CodigoOperario = ") + operario;
    EditNombreOperario->setText(
        TModuloDatos::EjecutarSentenciaADOSQL(sentencia, QStringLiteral("Database"), QString()).section(QStringLiteral("\r\n"), 0, 0));
    LeerDiasMes();
    FiltrarIncidenciasMes();
    SGrid->viewport()->update();
}

bool TfRRHHCAOP::RangoMes(TDateTime &Primero, TDateTime &Ultimo) const
{
    // The database's dates start in 1753: an earlier month has no days stored.
    const bool guardable = AnoCalendario >= 1753;
    Primero = guardable ? EncodeDate(AnoCalendario, MesCalendario, 1) : EncodeDate(1753, 1, 1);
    Ultimo = Primero + DaysInMonth(Primero) - 1;
    return guardable;
}

void TfRRHHCAOP::LeerDiasMes()
{
    TDateTime primero = 0, ultimo = 0;
    const bool guardable = RangoMes(primero, ultimo);
    const auto rango = [=](TKRMTable *t, int codigo, QHash<int, QHash<QString, QString>> &dias) {
        if (!guardable) codigo = -1;
        if (t->Active())
            t->SetRange({TVarRec(codigo), TVarRec(Variant::fromDateTime(primero))},
                        {TVarRec(codigo), TVarRec(Variant::fromDateTime(ultimo))});
        LeerDias(t, dias);
    };
    rango(Calendario, CodigoOperario, m_diasOperario);
    rango(CalendarioEmpresa, CodigoCalendario, m_diasEmpresa);
}

TfRRHHCAOP::TContenidoCelda TfRRHHCAOP::ContenidoCelda(int ACol, int ARow) const
{
    TContenidoCelda c;
    if (ARow < 1 || ARow > 6) return c;
    c.Dia = SGrid->Cells(ACol, ARow).toInt();
    if (c.Dia == 0) return c;
    const auto operario = m_diasOperario.constFind(c.Dia);
    const auto empresa = m_diasEmpresa.constFind(c.Dia);
    const QHash<QString, QString> *dia = nullptr;
    if (operario != m_diasOperario.cend()) {
        c.DiaOperario = true;
        c.Fondo = ColorCalendarioOperario;
        dia = &operario.value();
    } else if (empresa != m_diasEmpresa.cend()) {
        c.DiaEmpresa = true;
        c.Fondo = ColorCalendarioEmpresa;
        dia = &empresa.value();
    } else {
        return c;
    }
    const auto es = [dia](const char *campo, const char *valor) {
        return dia->value(QString::fromLatin1(campo)) == QLatin1String(valor);
    };
    if (m_nominas || m_personal || m_recursosHumanos) {
        if (es("EsDiaTrabajado", "SI")) c.Marcas << TMarcaDia{QStringLiteral("Tr"), 26, Mejor(Qt::blue)};
        if (es("EsDiaFestivo", "NO")) c.Marcas << TMarcaDia{QStringLiteral("La"), 38, Mejor(Qt::darkGreen)};
        if (es("EsDiaFestivo", "SI")) c.Marcas << TMarcaDia{QStringLiteral("Fe"), 38, Mejor(Qt::red)};
        if (es("EsDiaVacaciones", "SI")) c.Marcas << TMarcaDia{QStringLiteral("Va"), 50, Mejor(Qt::darkRed)};
        if (es("EsDiaPuente", "SI")) c.Marcas << TMarcaDia{QStringLiteral("Pu"), 62, QColor(0xFF, 0x80, 0x00)};
        if (c.DiaOperario && es("EsDiaPermiso", "SI")) c.Marcas << TMarcaDia{QStringLiteral("Pe"), 74, Mejor(Qt::magenta)};
        if (c.DiaOperario) c.Abreviatura = AbreviaturaSituacion(dia->value(QStringLiteral("Situacion")));
    }
    if (m_presencia || m_recursosHumanos || m_personal) c.Horario = dia->value(QStringLiteral("NumeroHorario")).toInt();
    return c;
}

void TfRRHHCAOP::SGridDrawCell(int ACol, int ARow, const QRect &Rect)
{
    QPainter *lienzo = SGrid->Canvas();
    if (!lienzo) return;
    lienzo->fillRect(Rect, lienzo->background());
    const QColor texto = palette().color(QPalette::WindowText);
    const auto escribir = [lienzo](const QPoint &p, const QString &t) {
        lienzo->drawText(p + QPoint(0, lienzo->fontMetrics().ascent()), t);
    };
    const auto aDerecha = [&](int top, const QString &t) {
        escribir(QPoint(Rect.right() - 3 - lienzo->fontMetrics().horizontalAdvance(t), Rect.top() + top), t);
    };
    QFont fuente = lienzo->font();
    if (ARow == 0) {
        fuente.setPointSize(8);
        fuente.setBold(true);
        lienzo->setFont(fuente);
        lienzo->setPen(Mejor(Qt::blue));
        escribir(Rect.topLeft() + QPoint(2, 2), SGrid->Cells(ACol, 0));
        return;
    }
    const TContenidoCelda c = ContenidoCelda(ACol, ARow);
    if (c.Dia == 0) return;
    if (c.DiaOperario || c.DiaEmpresa) {
        lienzo->fillRect(Rect, c.Fondo);
        QFont pequena(QStringLiteral("Small Fonts"));
        pequena.setPointSize(6);
        pequena.setBold(true);
        lienzo->setFont(pequena);
        for (const TMarcaDia &m : c.Marcas) {
            lienzo->setPen(m.Color);
            escribir(QPoint(Rect.left() + m.X, Rect.top() + 20), m.Texto);
        }
        const QColor celeste(0xA6, 0xCA, 0xF0);
        lienzo->setPen(celeste);
        if (!c.Abreviatura.isEmpty()) aDerecha(12, c.Abreviatura);
        if (c.Horario != 0) aDerecha(3, QString::number(c.Horario));
        QFont aplicacion = FuenteAplicacion;
        aplicacion.setBold(false);
        lienzo->setFont(aplicacion);
        lienzo->setPen(texto);
    }
    int a = 0, m = 0, d = 0;
    DecodeDate(Date(), a, m, d);
    QFont numero = lienzo->font();
    numero.setBold(true);
    lienzo->setFont(numero);
    if (a == AnoCalendario && m == MesCalendario && d == c.Dia) lienzo->setPen(Mejor(Qt::red));
    escribir(Rect.topLeft() + QPoint(2, 2), QString::number(c.Dia));
}

// The movement entry: its opening and the dimensions the parameters hide, the defaults of a
// new movement, the proposed prices and the amount, the checks of the boxes, saving through
// the warehouse module (the hand-entry mark, the transfer entry, a refused movement kept),
// the questions before touching generated movements, read-only users and the deletions.
#include "MovimientosPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/MenuItem.h"

#include <cmath>

namespace {

bool ColumnaVisible(TfALMAMOVI &f, const char *campo)
{
    for (int i = 0; i < f.DBGrid1->Columns().Count(); ++i)
        if (f.DBGrid1->Columns()[i]->FieldName() == QLatin1String(campo)) return f.DBGrid1->Columns()[i]->Visible();
    return false;
}

} // namespace

TEST_F(EntradaMovimientos, UnLibroVacioProponeEntradaDeCompraHoyYAhora)
{
    TfALMAMOVI &f = Abrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Introducción de Movimientos"));
    EXPECT_EQ(f.DupTipoMovimiento, QStringLiteral("EC"));
    EXPECT_EQ(f.EditTipoMovimiento->count(), 17);
    f.AgregarMovimientoClick(f.pbAgregar);
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsInsert);
    EXPECT_EQ(Texto(f, "TipoMovimiento"), QStringLiteral("EC"));
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("Fecha"))->AsDateTime(), Date());
    // The current time, in whole seconds.
    const double hora = f.Table1->FieldByName(QStringLiteral("Hora"))->AsDateTime();
    EXPECT_NEAR(hora, TimeOf(Now()), 5.0 / 86400);
    EXPECT_DOUBLE_EQ(std::round(hora * 86400), hora * 86400);
    // The number is a proposal the data module replaces; its box never takes the focus.
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("Numero"))->AsInteger(), 1);
    EXPECT_EQ(f.EditNumero->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(f.pbConforme->isEnabled());
    EXPECT_FALSE(f.pbAgregar->isEnabled());
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(EntradaMovimientos, LasDimensionesNoControladasSeOcultan)
{
    const struct
    {
        const char *parametro, *campo, *stock;
    } casos[] = {{"ControlAlmacenes", "CodigoAlmacen", "StockAlmacen"},
                 {"ControlNumeroLote", "NumeroLote", "StockLote"},
                 {"ControlUbicaciones", "Ubicacion", "StockUbicacion"},
                 {"ControlVersion", "Version", "StockVersion"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.parametro);
        for (const bool controlada : {false, true}) {
            Parametros(QStringLiteral("%1 = '%2'").arg(QString::fromLatin1(c.parametro), controlada ? QStringLiteral("SI") : QStringLiteral("NO")));
            TfALMAMOVI &f = Abrir();
            EXPECT_EQ(ColumnaVisible(f, c.campo), controlada);
            EXPECT_EQ(ColumnaVisible(f, c.stock), controlada);
            EXPECT_TRUE(ColumnaVisible(f, "StockArticulo"));
            QWidget *caja = f.findChild<QWidget *>(QStringLiteral("Edit") + QString::fromLatin1(c.campo));
            ASSERT_NE(caja, nullptr);
            EXPECT_EQ(caja->isEnabled(), controlada);
        }
        Parametros(QStringLiteral("%1 = 'NO'").arg(QString::fromLatin1(c.parametro)));
    }
}

TEST_F(EntradaMovimientos, GrabaPorElModuloYLoMarcaComoManual)
{
    TfALMAMOVI &f = Abrir();
    Nuevo(f, QStringLiteral("EC"), QStringLiteral("T8"), 10);
    Poner(f, "Fecha", QStringLiteral("05/03/2026"));
    f.Table1->FieldByName(QStringLiteral("Hora"))->SetAsDateTime(Hora(10, 30));
    Poner(f, "CodigoCuenta", QStringLiteral("7"));
    f.Table1->FieldByName(QStringLiteral("Precio"))->SetAsFloat(1.5);
    f.EditPrecioExit(f.EditPrecio);
    Poner(f, "NumeroLote", QStringLiteral("L'01"));
    Poner(f, "Observaciones", QStringLiteral("caja 'rota'"));
    ASSERT_TRUE(f.GrabarMovimiento()) << dialogos.join(u'\n').toStdString();
    const int numero = Valor(QStringLiteral("SELECT MAX(Numero) FROM MOVIMTO")).toInt();
    ASSERT_GT(numero, 0);
    // The alternative code became the article's; quotes are kept as typed.
    EXPECT_EQ(Columna(numero, QStringLiteral("CodigoArticulo")), QStringLiteral("TORNILLO-M8"));
    EXPECT_EQ(Columna(numero, QStringLiteral("Auto")), QStringLiteral("NO"));
    EXPECT_EQ(Columna(numero, QStringLiteral("NumeroLote")), QStringLiteral("L'01"));
    EXPECT_EQ(Columna(numero, QStringLiteral("Observaciones")), QStringLiteral("caja 'rota'"));
    EXPECT_DOUBLE_EQ(Cifra(numero, QStringLiteral("Importe")), 15);
    EXPECT_DOUBLE_EQ(Cifra(numero, QStringLiteral("StockArticulo")), 10);
    EXPECT_EQ(Columna(numero, QStringLiteral("CodigoCuenta")), QStringLiteral("7"));
    // The next movement follows with the type and the day just entered, and the time of the
    // previous insertion because that day is not today.
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsInsert);
    EXPECT_EQ(Texto(f, "TipoMovimiento"), QStringLiteral("EC"));
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("Fecha"))->AsDateTime(), Dia(5));
    EXPECT_NEAR(f.Table1->FieldByName(QStringLiteral("Hora"))->AsDateTime(), Hora(10, 30), 1e-7);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

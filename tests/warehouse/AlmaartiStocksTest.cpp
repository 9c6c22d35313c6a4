// The article master beyond one record: duplicating an article with its detail rows, deleting
// it with them in one unit of work, and the quantities of the page "Stocks" in the stock unit
// and the two alternative units.
#include "ArticulosPrueba.h"

#include "genew/datos/TablaCamposCalculados.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/ui/MenuItem.h"
#include "genew/modulo/GenemoduHooks.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"

#include <QTabWidget>

namespace {

// The tests share one way of checking: Detalles gives an article rows in each detail table, a
// button handler of the form is called, and FilasDetalle counts what is left. Comparing the whole
// list of counts shows at once which table was missed or touched by mistake.
class ArticulosStocks : public Articulos
{
protected:
    void SetUp() override
    {
        Articulos::SetUp();
        // The base SetUp can skip or fail without leaving this function, and the table below needs
        // the open database.
        if (IsSkipped() || HasFatalFailure()) return;
        // The print log must exist before the test on printed articles can insert into it.
        ASSERT_TRUE(nucleo->CreacionTablaSQLOk(QStringLiteral("CTRLIMPR"), QStringLiteral("Database"), QString()));
    }

    // The screw with a row in every detail table, a technical data row and a photograph.
    void Detalles(const QString &codigo = QStringLiteral("TORNILLO-M8"))
    {
        // The code is placed inside quoted SQL literals, so its own quotes are doubled first. The
        // copy is needed because replace changes the string in place.
        const QString c = QString(codigo).replace(u'\'', QLatin1String("''"));
        // The first tables name the article in CodigoArticulo. GRANTAB, SPECTECD and BLOBTAB use a
        // table name and a key instead, so their rows belong to the article only while NombreTabla
        // is 'ARTICULO'.
        for (const QString &sql :
             {QStringLiteral("INSERT INTO TARIFA (CodigoArticulo, NumeroTarifa, Precio) VALUES ('%1', 1, 0.5)"),
              QStringLiteral("INSERT INTO TARIFA (CodigoArticulo, NumeroTarifa, Precio) VALUES ('%1', 2, 0.45)"),
              QStringLiteral("INSERT INTO ALMACEN (CodigoArticulo, CodigoAlmacen, StockMinimo) VALUES ('%1', 'AL1', 10)"),
              QStringLiteral("INSERT INTO DESARTIC (CodigoArticulo, Idioma, Descripcion) VALUES ('%1', 'Inglés', 'Screw M8')"),
              QStringLiteral("INSERT INTO EQVARTIC (CodigoArticulo, OrdenPreferencia, CodigoArticuloEq) VALUES ('%1', 1, 'TUERCA-M8')"),
              QStringLiteral("INSERT INTO ECOARTIC (CodigoArticulo, CodigoArticuloEco, Factor) VALUES ('%1', 'ARANDELA-8', 2)"),
              QStringLiteral("INSERT INTO GRANTAB (NombreTabla, ClaveTabla, GrupoAnalisis) VALUES ('ARTICULO', '%1', 'GA1')"),
              QStringLiteral("INSERT INTO SPECTECD (NombreTabla, ClaveTabla, Linea, CodigoEspecificacion, Valor) "
                             "VALUES ('ARTICULO', '%1', 1, 'DUREZA', '8.8')"),
              QStringLiteral("INSERT INTO BLOBTAB (NombreTabla, ClaveTabla, IdObjeto, TipoObjeto) "
                             "VALUES ('ARTICULO', '%1', 'Foto', 'Imagen')")})
            Ejecutar(sql.arg(c));
    }

    // The rows of the article in each detail table, in the order of Detalles.
    QList<int> FilasDetalle(const QString &codigo)
    {
        // Entrecomillar supplies the quotes round the code, so the conditions below end at the
        // equals sign.
        const QString c = Entrecomillar(codigo);
        // The first count is the article itself and the detail tables follow. Positions 7 and 8
        // are the technical data and the photograph; tests that cut or compare the list rely on
        // this order.
        return {Contar(QStringLiteral("ARTICULO WHERE Codigo = ") + c),
                Contar(QStringLiteral("TARIFA WHERE CodigoArticulo = ") + c),
                Contar(QStringLiteral("ALMACEN WHERE CodigoArticulo = ") + c),
                Contar(QStringLiteral("DESARTIC WHERE CodigoArticulo = ") + c),
                Contar(QStringLiteral("EQVARTIC WHERE CodigoArticulo = ") + c),
                Contar(QStringLiteral("ECOARTIC WHERE CodigoArticulo = ") + c),
                Contar(QStringLiteral("GRANTAB WHERE NombreTabla = 'ARTICULO' AND ClaveTabla = ") + c),
                Contar(QStringLiteral("SPECTECD WHERE NombreTabla = 'ARTICULO' AND ClaveTabla = ") + c),
                Contar(QStringLiteral("BLOBTAB WHERE NombreTabla = 'ARTICULO' AND ClaveTabla = ") + c)};
    }

    // The ASSERT leaves only this helper, not the test that called it. A code that is not found is
    // reported, and the test goes on with the record that was current.
    void Situar(TfALMAARTI &f, const QString &codigo)
    {
        ASSERT_TRUE(f.Table1->FindKey({Variant(codigo)})) << codigo.toStdString();
    }

    void ParametrosGenerales(const QString &asignaciones)
    {
        Ejecutar(QStringLiteral("UPDATE PARAGENE SET ") + asignaciones);
        // The parameters are changed behind the open data set, which is reopened so that the form
        // reads the new values.
        ModuloDatos->ParamGenerales->Close();
        ModuloDatos->ParamGenerales->Open();
    }

    // The captions of the stock panels end in a space, so it is part of the expected text.
    static QString Cifra(double valor) { return FormatearNumero(1, valor) + u' '; }
};

const QList<int> kSinFilas = {0, 0, 0, 0, 0, 0, 0, 0, 0};
// The 2 is for the two rates that Detalles inserts; the other tables get one row each.
const QList<int> kTodasLasFilas = {1, 2, 1, 1, 1, 1, 1, 1, 1};

TEST_F(ArticulosStocks, DuplicarCopiaLasFilasDelArticuloMenosEspecificacionesYFoto)
{
    Detalles();
    TfALMAARTI &f = Abrir();
    // The handler duplicates the current record, so the screw has to be the current one.
    Situar(f, QStringLiteral("TORNILLO-M8"));
    // A quote in the new code is a character of the code.
    respuestas = {QStringLiteral("TORNILLO-M8'D")};
    f.pbDuplicarClick(f.pbDuplicar);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Introduzca el nuevo Código de Artículo")});
    // The two zeros at the end are the technical data and the photograph, which the copy leaves
    // out. Both rates are copied, which gives the 2.
    EXPECT_EQ(FilasDetalle(QStringLiteral("TORNILLO-M8'D")), (QList<int>{1, 2, 1, 1, 1, 1, 1, 0, 0}));
    EXPECT_EQ(FilasDetalle(QStringLiteral("TORNILLO-M8")), kTodasLasFilas);
    // The EAN code is copied unchanged along with the description. The quote is doubled here only
    // because this is an SQL literal.
    EXPECT_EQ(Valor(QStringLiteral("SELECT Descripcion + '|' + CodigoEAN FROM ARTICULO WHERE Codigo = 'TORNILLO-M8''D'")),
              QStringLiteral("Tornillo M8 x 40|8412345678905"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoArticuloEq FROM EQVARTIC WHERE CodigoArticulo = 'TORNILLO-M8''D'")),
              QStringLiteral("TUERCA-M8"));
    // The form shows the new article.
    EXPECT_EQ(Texto(f.Table1, "Codigo"), QStringLiteral("TORNILLO-M8'D"));
    // The flag must be down again after each way out; the tests below check it after a taken code,
    // a blank one and a failed copy.
    EXPECT_FALSE(f.EstaDuplicando);
}

TEST_F(ArticulosStocks, DuplicarConUnCodigoTomadoOVacioNoCopiaNada)
{
    Detalles();
    TfALMAARTI &f = Abrir();
    Situar(f, QStringLiteral("TORNILLO-M8"));
    // The proposed code is the article's own.
    respuestas = {QString()};
    f.pbDuplicarClick(f.pbDuplicar);
    // The taken code is refused after the prompt and before anything is written, as the unchanged
    // counts show.
    EXPECT_EQ(Textos(), (QStringList{QStringLiteral("Introduzca el nuevo Código de Artículo"),
                                     QStringLiteral("¡El Artículo TORNILLO-M8 ya existe!")}));
    EXPECT_FALSE(f.EstaDuplicando);
    EXPECT_EQ(FilasDetalle(QStringLiteral("TORNILLO-M8")), kTodasLasFilas);
    EXPECT_EQ(Contar(QStringLiteral("ARTICULO")), 3);

    dialogos.clear();
    // A code of spaces alone counts as blank. The prompt is then the only text: the action ends
    // without a message.
    respuestas = {QStringLiteral("   ")};
    f.pbDuplicarClick(f.pbDuplicar);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Introduzca el nuevo Código de Artículo")});
    EXPECT_FALSE(f.EstaDuplicando);
    EXPECT_EQ(Contar(QStringLiteral("ARTICULO")), 3);
    // The two rates are the screw's own, so no detail row was copied under a blank code.
    EXPECT_EQ(Contar(QStringLiteral("TARIFA")), 2);
}

// The copy writes to several tables, and here one of the later ones refuses its row. What was
// already written for the new code must be undone.
TEST_F(ArticulosStocks, UnaCopiaFallidaNoDejaNadaCopiado)
{
    Detalles();
    // The eco-tax row the copy would make already exists: its copy fails on the key.
    Ejecutar(QStringLiteral("INSERT INTO ECOARTIC (CodigoArticulo, CodigoArticuloEco, Factor) VALUES ('NUEVO', 'ARANDELA-8', 1)"));
    TfALMAARTI &f = Abrir();
    Situar(f, QStringLiteral("TORNILLO-M8"));
    respuestas = {QStringLiteral("NUEVO")};
    f.pbDuplicarClick(f.pbDuplicar);
    // Fatal, because the second text is read by index below.
    ASSERT_EQ(Textos().size(), 2) << Textos().join(u'\n').toStdString();
    EXPECT_TRUE(Textos().at(1).startsWith(QStringLiteral("¡No ha sido posible duplicar el artículo! Motivo: ")))
        << Textos().at(1).toStdString();
    // The database's own reason is passed on in the message, so the user can see that a key was
    // repeated.
    EXPECT_TRUE(Textos().at(1).contains(QStringLiteral("PRIMARY KEY"))) << Textos().at(1).toStdString();
    // The single 1 is the eco-tax row inserted above. The article and its rates are gone again,
    // and the undo did not take the older row with it.
    EXPECT_EQ(FilasDetalle(QStringLiteral("NUEVO")), (QList<int>{0, 0, 0, 0, 0, 1, 0, 0, 0}));
    // After the failure the form is still on the source article.
    EXPECT_EQ(Texto(f.Table1, "Codigo"), QStringLiteral("TORNILLO-M8"));
    EXPECT_FALSE(f.EstaDuplicando);
}

TEST_F(ArticulosStocks, EliminarQuitaTodasLasFilasYElArticuloNuevoNoLasHereda)
{
    Detalles();
    TfALMAARTI &f = Abrir();
    Situar(f, QStringLiteral("TORNILLO-M8"));
    // Answers the confirmation.
    respuestas = {QStringLiteral("SI")};
    f.Eliminar1Click(f.Eliminar1);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¿Está seguro de querer eliminar el registro y todas sus líneas?")});
    EXPECT_EQ(FilasDetalle(QStringLiteral("TORNILLO-M8")), kSinFilas);
    EXPECT_EQ(Contar(QStringLiteral("ARTICULO")), 2);
    // A transaction left open would also take in whatever is written next.
    EXPECT_FALSE(TransaccionEnCurso);

    // Created again, the article has no equivalents, eco-tax articles or technical data.
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('TORNILLO-M8', 'Otro tornillo')"));
    // The article was inserted by SQL behind the form, so the table is refreshed before the search
    // by key.
    TModuloDatos::RefrescarTabla(f.Table1);
    Situar(f, QStringLiteral("TORNILLO-M8"));
    f.PageControl1->setCurrentWidget(f.TabPlanificacion);
    // Detail rows are tied to the article only by its code. Any row left over from the deletion
    // would show up here as belonging to the new article.
    EXPECT_TRUE(f.EqArticulo->IsEmpty());
    EXPECT_TRUE(f.EcoArticulo->IsEmpty());
    EXPECT_TRUE(f.Especificaciones->IsEmpty());
}

// An article that a stock movement or a document line uses is not deleted: the message names
// where it is used, and the article keeps every row. Tables the company lacks use nothing.
TEST_F(ArticulosStocks, UnArticuloUtilizadoNoSeEliminaYConservaSusFilas)
{
    // The tables are opened through the core first, so that they exist when the cases insert into
    // them.
    for (const char *tabla : {"MOVIMTO", "LALBARAN", "LPEDIDOC"}) {
        TKRMTable t;
        t.SetTableName(QString::fromLatin1(tabla));
        ASSERT_TRUE(nucleo->AperturaTablaOK(&t)) << tabla;
    }
    struct Caso
    {
        QStringList filas; // the rows that use the screw
        const char *usos;
    };
    // The second case uses the screw in two tables and expects both names in one message, joined
    // by a comma. Its delivery note quantity is -2: a line counts as a use whatever the sign of
    // its quantity.
    const Caso casos[] = {
        {{QStringLiteral("INSERT INTO MOVIMTO (Numero, CodigoArticulo, TipoMovimiento, Cantidad, Precio, Importe) "
                         "VALUES (1, 'TORNILLO-M8', 'EC', 4, 12.5, 50)")},
         "movimientos de almacén"},
        {{QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Cantidad, Importe) "
                         "VALUES (5, 1, 'TORNILLO-M8', -2, -25.5)"),
          QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, CodigoArticulo, Cantidad, Importe) "
                         "VALUES (3, 1, 'TORNILLO-M8', 1, 100.5)")},
         "albaranes, pedidos de compra"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.usos);
        // Rows of the previous case would add their own name to the message expected now.
        for (const char *tabla : {"MOVIMTO", "LALBARAN", "LPEDIDOC"}) Ejecutar(QStringLiteral("DELETE FROM ") + QLatin1String(tabla));
        for (const QString &fila : c.filas) Ejecutar(fila);
        // The refused deletion of the previous case kept the detail rows, so they are cleared
        // before Detalles inserts the same ones again. The article itself was kept too and is not
        // inserted anew.
        Ejecutar(QStringLiteral("DELETE FROM TARIFA"));
        Ejecutar(QStringLiteral("DELETE FROM ALMACEN"));
        for (const char *tabla : {"DESARTIC", "EQVARTIC", "ECOARTIC", "GRANTAB", "SPECTECD", "BLOBTAB"})
            Ejecutar(QStringLiteral("DELETE FROM ") + QLatin1String(tabla));
        Detalles();
        TfALMAARTI &f = Abrir();
        Situar(f, QStringLiteral("TORNILLO-M8"));
        dialogos.clear();
        respuestas = {QStringLiteral("SI")};
        f.Eliminar1Click(f.Eliminar1);
        // The user confirms first and the uses are looked up afterwards, so both texts appear in
        // this order.
        EXPECT_EQ(Textos(), (QStringList{QStringLiteral("¿Está seguro de querer eliminar el registro y todas sus líneas?"),
                                         QStringLiteral("¡El artículo TORNILLO-M8 no puede eliminarse porque está utilizado en: ")
                                             + QString::fromUtf8(c.usos) + u'!'}));
        EXPECT_EQ(FilasDetalle(QStringLiteral("TORNILLO-M8")), kTodasLasFilas);
        EXPECT_EQ(Texto(f.Table1, "Codigo"), QStringLiteral("TORNILLO-M8"));
        EXPECT_FALSE(TransaccionEnCurso);
    }
    // The nut, used nowhere, is deleted as before.
    TfALMAARTI &f = Abrir();
    // The rows of the last case are still there, so the check has to look at the article and not
    // merely at whether the tables have rows. The screw also names the nut as its equivalent, and
    // that does not count as a use.
    Situar(f, QStringLiteral("TUERCA-M8"));
    dialogos.clear();
    respuestas = {QStringLiteral("SI")};
    f.Eliminar1Click(f.Eliminar1);
    EXPECT_EQ(Contar(QStringLiteral("ARTICULO WHERE Codigo = 'TUERCA-M8'")), 0);
    EXPECT_EQ(Contar(QStringLiteral("ARTICULO")), 2);
}

TEST_F(ArticulosStocks, UnArticuloImpresoBajoBloqueoNoSeEliminaYConservaSusFilas)
{
    Detalles();
    // Set before the form is opened and together with a logged print of this article; the refusal
    // expected below comes from the two combined.
    ParametrosGenerales(QStringLiteral("ControlImpresionGeneral = 'Bloqueo'"));
    // The log row points to the article by table name and key. The time is stored on 12/30/1899,
    // day zero of TDateTime.
    Ejecutar(QStringLiteral("INSERT INTO CTRLIMPR (Id, CodigoImpreso, NombreTabla, ClaveRegistro, Fecha, Hora, CodigoUsuario) "
                            "VALUES (1, 'FICHA', 'ARTICULO', 'TORNILLO-M8', '03/01/2026', '12/30/1899 10:00:00', '1')"));
    TfALMAARTI &f = Abrir();
    Situar(f, QStringLiteral("TORNILLO-M8"));
    respuestas = {QStringLiteral("SI")};
    f.Eliminar1Click(f.Eliminar1);
    EXPECT_EQ(Textos(), (QStringList{QStringLiteral("¿Está seguro de querer eliminar el registro y todas sus líneas?"),
                                     QStringLiteral("¡El documento actual no puede ser eliminado porque ha sido impreso previamente!")}));
    // The confirmation was answered with SI, yet not even a detail row may be gone.
    EXPECT_EQ(FilasDetalle(QStringLiteral("TORNILLO-M8")), kTodasLasFilas);
    EXPECT_EQ(Texto(f.Table1, "Codigo"), QStringLiteral("TORNILLO-M8"));
    EXPECT_FALSE(TransaccionEnCurso);
}

TEST_F(ArticulosStocks, UnFalloAlBorrarLasFilasDeshaceTodaLaEliminacion)
{
    Detalles();
    TfALMAARTI &f = Abrir();
    Situar(f, QStringLiteral("TORNILLO-M8"));
    // The technical-data table becomes a view: deleting its rows fails once the article is gone.
    Ejecutar(QStringLiteral("DROP TABLE SPECTECD"));
    Ejecutar(QStringLiteral("CREATE VIEW SPECTECD AS SELECT NombreTabla, ClaveTabla, 1 AS Linea FROM GRANTAB"));
    respuestas = {QStringLiteral("SI")};
    f.Eliminar1Click(f.Eliminar1);
    // Looks for the message among the texts instead of comparing the whole list, so another text
    // beside it does not fail the test.
    EXPECT_TRUE(Textos().contains(QStringLiteral("¡ La transacción no ha sido completada ! Inténtelo de nuevo.")))
        << Textos().join(u'\n').toStdString();
    // Cut to the first seven counts, because SPECTECD is now a view over GRANTAB and its count
    // says nothing about the technical data. The photograph falls outside the cut and is counted
    // on its own below.
    const QList<int> filas = FilasDetalle(QStringLiteral("TORNILLO-M8")).mid(0, 7);
    EXPECT_EQ(filas, kTodasLasFilas.mid(0, 7));
    EXPECT_EQ(Contar(QStringLiteral("BLOBTAB WHERE ClaveTabla = 'TORNILLO-M8'")), 1);
    EXPECT_EQ(Texto(f.Table1, "Codigo"), QStringLiteral("TORNILLO-M8"));
    EXPECT_FALSE(TransaccionEnCurso);
}

TEST_F(ArticulosStocks, CantidadesEnLaUnidadDeStockYEnLasAlternativas)
{
    // Two purchase units pending to receive, twelve sale units pending to send.
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, CodigoArticulo, Cantidad, Estado, FechaEntrega) VALUES "
                            "(5, 1, 'TORNILLO-M8', 2, 'Pendiente', '03/05/2026')"));
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDO (NumeroRegistro, Linea, CodigoArticulo, Cantidad, Estado, FechaEntrega) VALUES "
                            "(12, 1, 'TORNILLO-M8', 12, 'Pendiente', '03/05/2026')"));
    // Gives the 36 units of stock that each case converts. The ASSERT is on the movement number,
    // which is 0 when nothing was recorded.
    ASSERT_NE(Movimiento(QStringLiteral("TORNILLO-M8"), Dia(1), Hora(8), QStringLiteral("EC"), 36, 1, 36), 0) << error.toStdString();
    struct Caso
    {
        // An empty unit means that the article has no such alternative. The factor is the number
        // of stock units in one alternative unit.
        const char *compra;
        double factorCompra;
        const char *venta;
        double factorVenta;
        // Tells whether the quantity of a sale order line is already in the alternative sale unit
        // (SI) or in the stock unit (NO).
        const char *udAltEnPedido;
        // Stock unit, purchase unit, sale unit.
        double recibir[3], enviar[3], stock[3];
    };
    // A -1 stands for a blank. With CJ at 12, the 2 ordered are 2 * 12 = 24 stock units, and the
    // stock is 36 / 12 = 3 CJ. With PQ at 6 the 12 to send are 12 / 6 = 2 PQ under NO, but 12 * 6
    // = 72 stock units under SI. Without a purchase unit, the 2 ordered are stock units and make 2
    // / 6 PQ.
    const Caso casos[] = {
        {"CJ", 12, "", 0, "SI", {24, 2, -1}, {12, 1, -1}, {36, 3, -1}},
        {"", 0, "PQ", 6, "NO", {2, -1, 2.0 / 6}, {12, -1, 2}, {36, -1, 6}},
        {"", 0, "PQ", 6, "SI", {2, -1, 2.0 / 6}, {72, -1, 12}, {36, -1, 6}},
        // A factor 0 leaves every quantity as it is.
        {"CJ", 0, "PQ", 0, "SI", {2, 2, 2}, {12, 12, 12}, {36, 36, 36}},
        {"CJ", 12, "PQ", 6, "NO", {24, 2, 4}, {12, 1, 2}, {36, 3, 6}},
    };
    for (const Caso &c : casos) {
        // Names the case in a failure, since the five share the same checks.
        SCOPED_TRACE(testing::Message() << c.compra << c.factorCompra << "/" << c.venta << c.factorVenta << "/" << c.udAltEnPedido);
        Ejecutar(QStringLiteral("UPDATE ARTICULO SET UnidadAlternativaCompra = '%1', FactorConversionCompra = %2, "
                                "UnidadAlternativaVenta = '%3', FactorConversionVenta = %4 WHERE Codigo = 'TORNILLO-M8'")
                     .arg(QLatin1String(c.compra))
                     .arg(c.factorCompra)
                     .arg(QLatin1String(c.venta))
                     .arg(c.factorVenta));
        // The article and the parameters are both changed before the form is opened, so the new
        // form reads the values of this case.
        ParametrosGenerales(QStringLiteral("UdAltVentaEnPedido = '%1'").arg(QLatin1String(c.udAltEnPedido)));
        TfALMAARTI &f = Abrir();
        Situar(f, QStringLiteral("TORNILLO-M8"));
        f.PageControl1->setCurrentWidget(f.TabStocks);
        f.CalcularCantidadesStock();
        // A negative expectation means an empty caption, not a zero. Fractions such as 2 / 6 are
        // rounded by the formatter, so the expected text is rounded in the same way.
        const auto esperado = [](double v) { return v < 0 ? QString() : Cifra(v); };
        // The panels are listed as stock, purchase and sale unit, the order of the three figures
        // in each case.
        const TPanel *recibir[] = {f.PanelPteRecibir, f.PanelPteRecibirAltCompra, f.PanelPteRecibirAltVenta};
        const TPanel *enviar[] = {f.PanelPteEnviar, f.PanelPteEnviarAltCompra, f.PanelPteEnviarAltVenta};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(recibir[i]->Caption(), esperado(c.recibir[i])) << "Pendiente Recibir " << i;
            EXPECT_EQ(enviar[i]->Caption(), esperado(c.enviar[i])) << "Pendiente Enviar " << i;
        }
        EXPECT_DOUBLE_EQ(f.Table1->FieldByName(QStringLiteral("StockExistencias"))->AsFloat(), c.stock[0]);
        // Only the alternatives are listed, so entry i goes with stock[i + 1].
        const char *alternativas[] = {"StockExistenciasAltCompra", "StockExistenciasAltVenta"};
        for (int i = 0; i < 2; ++i) {
            // Without the unit the field must be null; a 0 would read as no stock.
            const TField *campo = f.Table1->FieldByName(QString::fromLatin1(alternativas[i]));
            if (c.stock[i + 1] < 0)
                EXPECT_TRUE(campo->IsNull()) << alternativas[i];
            else
                EXPECT_DOUBLE_EQ(campo->AsFloat(), c.stock[i + 1]) << alternativas[i];
        }
        // Nothing pending to make or reserved; the stock is available.
        EXPECT_EQ(f.PanelPteFabricar->Caption(), Cifra(0));
        EXPECT_EQ(f.PanelReservadoFabricacion->Caption(), Cifra(0));
        // The only movement is a purchase entry, so there is no inventory date to show.
        EXPECT_EQ(f.PanelFechaUltimoInventario->Caption(), QString());
    }
}

TEST_F(ArticulosStocks, LosDesglosesMuestranLasLineasDelArticulo)
{
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, CodigoArticulo, Cantidad, Estado, FechaEntrega) VALUES "
                            "(5, 1, 'TORNILLO-M8', 2, 'Pendiente', '03/05/2026')"));
    QStringList titulos;
    // Takes the place of the list dialog and keeps only the first line of its parameters, the part
    // before the first line break.
    HooksGenemodu().mantenimientoLista = [&](const QString &p, const QString &) {
        titulos << p.section(QStringLiteral("\r\n"), 0, 0);
        return QString();
    };
    TfALMAARTI &f = Abrir();
    Situar(f, QStringLiteral("TORNILLO-M8"));
    f.PageControl1->setCurrentWidget(f.TabStocks);
    // Both buttons share the handler, and the sender selects the breakdown.
    f.pbVer_DesgloseClick(f.pbVer_DesglosePteRecibir);
    f.pbVer_DesgloseClick(f.pbVer_DesglosePteEnviar);
    // Taken out before the assertions, because a fatal one would leave the test with the hook
    // still pointing to the local titulos.
    HooksGenemodu().mantenimientoLista = nullptr;
    // Both breakdowns open a list, although this test adds no sale order line.
    ASSERT_EQ(titulos.size(), 2);
    EXPECT_TRUE(titulos.at(0).contains(QStringLiteral("TORNILLO-M8"))) << titulos.at(0).toStdString();
}

} // namespace

// The offer entry's import from production: units of open work orders not yet ordered and
// external route operations, into a new offer (numbered as imports number offers) or into the
// offer on screen.
#include "OPROOFERPrueba.h"
#include "ProduccionPrueba.h"

#include "platform/db/Field.h"
#include "platform/ui/SpeedButton.h"

namespace {

// Fixture for the import button: it adds production data to the offer data and runs each import
// through the real form. The tests queue answers in respuestas and picked keys in busquedas before
// the click, then check the questions and messages collected in dialogos and the rows left in
// OFERTAP and LOFERTAP.
class ImportacionProduccionOfertas : public ConProduccion<FormularioOfertas>
{
protected:
    void SetUp() override
    {
        // The base goes first because it prepares the database the inserts below need. A skip or
        // fatal failure inside it ends just that function, so it is tested again here before any
        // SQL runs.
        ConProduccion<FormularioOfertas>::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // One open and one closed order, so a test can give both the same unit and see which one
        // is offered.
        Ejecutar(QStringLiteral("INSERT INTO ORDENF (NumeroOrden, Situacion) VALUES (57, 'Abierta')"));
        Ejecutar(QStringLiteral("INSERT INTO ORDENF (NumeroOrden, Situacion) VALUES (58, 'Cerrada')"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('TORNILLO', 'Tornillo M8')"));
        // The doubled quotes are SQL escapes: the stored values are O'NEIL, R'1 and Pintar 'al'
        // horno. Process 7 is also the number of a supplier, whereas P1 in the next row has none.
        Ejecutar(QStringLiteral("INSERT INTO OPERCION (CodigoArticulo, CodigoRuta, NumeroOperacion, CodigoProceso, TipoOperacion, "
                                "Descripcion) VALUES ('O''NEIL', 'R''1', 10, '7', 'Externa', 'Pintar ''al'' horno')"));
        Ejecutar(QStringLiteral("INSERT INTO OPERCION (CodigoArticulo, CodigoRuta, NumeroOperacion, CodigoProceso, TipoOperacion, "
                                "Descripcion) VALUES ('MESA', 'R1', 20, 'P1', 'Externa', 'Cromado')"));
    }

    // Adds one unit to either unit table; the table name decides whether the second column is
    // CodigoArticulo or CodigoOperacion. Each arg call fills the lowest markers still open, so the
    // order of the calls matters. Unidad("UDADCOM", 57, "1", 7) stores order 57, unit 1, TORNILLO,
    // 'Unidad 1', quantity 4 and supplier 7.
    void Unidad(const char *tabla, int orden, const char *unidad, int proveedor, double cantidad = 4)
    {
        const bool comercial = qstrcmp(tabla, "UDADCOM") == 0;
        Ejecutar(QStringLiteral("INSERT INTO %1 (NumeroOrden, Unidad, %2, Descripcion, Cantidad, CodigoProveedor, FechaFinal) "
                                "VALUES (%3, '%4', '%5', 'Unidad %4', %6, %7, '2025-03-10')")
                     .arg(QString::fromLatin1(tabla), comercial ? QStringLiteral("CodigoArticulo") : QStringLiteral("CodigoOperacion"))
                     .arg(orden)
                     .arg(QString::fromLatin1(unidad), comercial ? QStringLiteral("TORNILLO") : QStringLiteral("PINTAR"))
                     .arg(cantidad)
                     .arg(proveedor));
    }
    // The offer lines, "article|destination|quantity" in line order.
    QStringList Lineas(int oferta)
    {
        // An empty column keeps its place between the bars: an article line without destination
        // reads TORNILLO||1.
        return Filas(nucleo->Database,
                     QStringLiteral("SELECT CodigoArticulo, Destino, Cantidad FROM LOFERTAP WHERE NumeroOferta = %1 ORDER BY Linea")
                         .arg(oferta));
    }
    // The count comes back as text, so it is compared with "0" or "1".
    QString Contar(const char *tabla) { return Valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(tabla))); }
};

// Answers in the order the form asks. The first says whether to import from production, the second
// whether to take commercial units; a no to the second leads to external units, and a no to the
// first goes straight to route operations. Tests append the answer about creating a new offer.
const QStringList kUC{QStringLiteral("SI"), QStringLiteral("SI")};
const QStringList kUE{QStringLiteral("SI"), QStringLiteral("NO")};
const QStringList kRU{QStringLiteral("NO")};

TEST_F(ImportacionProduccionOfertas, SeOfrecenLasUnidadesDeOrdenesAbiertasQueNingunPedidoNombra)
{
    // Of the three units, 57/1 alone should remain: 57/3 is named by an order line as UC:57/3, and
    // 58/1 belongs to the closed order.
    for (const char *u : {"1", "3"}) Unidad("UDADCOM", 57, u, 7);
    Unidad("UDADCOM", 58, "1", 7);
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, Destino) VALUES (1, 1, 'UC:57/3')"));
    // In SQL a NOT IN over values that include NULL matches no row, so an order line without
    // destination must not empty the list.
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, Destino) VALUES (1, 2, NULL)"));
    TfOPROOFER &f = Abrir();
    // With no row to pick from the list, a yes to the new offer must not leave an empty header
    // behind, which the last check confirms.
    filasLista.clear();
    respuestas = kUC + QStringList{QStringLiteral("SI")};
    f.pbImportar2_ProduccionClick(nullptr);
    ASSERT_EQ(listas.size(), 1);
    QStringList unidades;
    for (const QString &fila : FilasLista()) unidades << fila.section(u'|', 0, 1);
    EXPECT_EQ(unidades, QStringList{QStringLiteral("57|1")});
    EXPECT_EQ(ParametroLista(QStringLiteral("Titulo")), QStringLiteral("Selección de Unidades Comerciales"));
    // No work order is asked for: every open one is listed.
    EXPECT_EQ(dialogos, QStringList({"C|¿Desea importar datos desde Fabricación?", "C|¿Desea importar datos desde Unidades Comerciales?",
                                     "C|¿ Desea crear una nueva oferta ?"}));
    EXPECT_EQ(Contar("OFERTAP"), QStringLiteral("0"));
}

TEST_F(ImportacionProduccionOfertas, UnaUnidadCreaUnaOfertaNuevaDeSuProveedor)
{
    struct Caso
    {
        const char *tabla;
        QStringList modo;
        QString linea;
    };
    // A commercial unit brings its article, while an external unit has none and its UE:57/1
    // reference fills both article and destination.
    for (const Caso &c : {Caso{"UDADCOM", kUC, QStringLiteral("TORNILLO|UC:57/1|4")},
                          Caso{"UDADEXT", kUE, QStringLiteral("UE:57/1|UE:57/1|4")}}) {
        SCOPED_TRACE(c.tabla);
        Ejecutar(QStringLiteral("DELETE FROM OFERTAP"));
        Ejecutar(QStringLiteral("DELETE FROM LOFERTAP"));
        // Offer 4 belongs to supplier 8 and the unit to supplier 7. The new offer must therefore
        // be number 5 and take its supplier from the unit, not from the offer on screen.
        Oferta(4, QStringLiteral("Ofertada"), 8);
        Unidad(c.tabla, 57, "1", 7);
        TfOPROOFER &f = Abrir();
        respuestas = c.modo + QStringList{QStringLiteral("SI")};
        f.pbImportar2_ProduccionClick(nullptr);
        // Three entries are the three questions; a fourth would be an unexpected message.
        EXPECT_EQ(dialogos.size(), 3) << dialogos.join(u'\n').toStdString();
        EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoProveedor FROM OFERTAP WHERE NumeroOferta = 5")), QStringLiteral("7"));
        // The supplier's currency and data come with it.
        EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoMoneda FROM OFERTAP WHERE NumeroOferta = 5")), QStringLiteral("2"));
        EXPECT_EQ(Valor(QStringLiteral("SELECT Nombre FROM OFERTAP WHERE NumeroOferta = 5")), QStringLiteral("Tornillos O'Neil"));
        EXPECT_EQ(Lineas(5), QStringList{c.linea});
        EXPECT_EQ(Valor(QStringLiteral("SELECT FechaEntrega FROM LOFERTAP")),
                  Valor(QStringLiteral("SELECT FechaFinal FROM %1").arg(QString::fromLatin1(c.tabla))));
        EXPECT_FALSE(f.EsImportacionOperaciones);
        EXPECT_NE(f.Table2->State(), TDataSetState::dsInsert);
        // Abrir overwrites the pointer without deleting the earlier form, so each pass deletes its
        // own before opening the next.
        delete forma.data();
        Ejecutar(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(c.tabla)));
    }
}

TEST_F(ImportacionProduccionOfertas, ConSeriesLaOfertaNuevaSeNumeraEnLaSerieQueSePide)
{
    Series("SI");
    Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, NumeroDigitos, FormaPago, ModalidadIVA) VALUES (5, 6, 9, 'Sin IVA')"));
    Unidad("UDADCOM", 57, "1", 7);
    struct Caso
    {
        const char *serie;
        bool existe;
    };
    // The refused series come first because they expect OFERTAP to be empty. Series 5 exists, so
    // "5 OR 1=1" must be refused as a whole, neither cut down to 5 nor read as a condition.
    for (const Caso &c : {Caso{"8", false}, Caso{"5 OR 1=1", false}, Caso{"5", true}}) {
        SCOPED_TRACE(c.serie);
        TfOPROOFER &f = Abrir();
        // Abrir clears dialogos but not listas, so lists from an earlier pass are dropped here.
        listas.clear();
        respuestas = kUC + QStringList{QStringLiteral("SI"), QString::fromLatin1(c.serie)};
        f.pbImportar2_ProduccionClick(nullptr);
        EXPECT_EQ(dialogos.value(3), QStringLiteral("P|Introduzca la Serie por Defecto:"));
        if (!c.existe) {
            EXPECT_EQ(dialogos.value(4), QStringLiteral("A|¡ No existe la Serie !"));
            EXPECT_TRUE(listas.isEmpty());
            EXPECT_EQ(Contar("OFERTAP"), QStringLiteral("0"));
        } else {
            // Series 5 with six digits gives 500001: the series followed by the counter padded to
            // five digits.
            EXPECT_EQ(Valor(QStringLiteral("SELECT NumeroOferta FROM OFERTAP")), QStringLiteral("500001"));
            EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoFPago FROM OFERTAP")), QStringLiteral("9"));
            EXPECT_EQ(f.ModalidadIVASerie, QStringLiteral("Sin IVA"));
            EXPECT_EQ(Contar("LOFERTAP"), QStringLiteral("1"));
        }
        delete forma.data();
    }
}

TEST_F(ImportacionProduccionOfertas, UnaOperacionDeRutaDaUnaLineaSinArticuloConSuDestinoYSusDescripciones)
{
    // The company does not add the extended description of what it buys.
    Ejecutar(QStringLiteral("UPDATE PARAGENE SET IncorporarDAmpliadaCompra = 'NO'"));
    // The UPDATE goes straight to the database, so the parameter table is reread before the form
    // opens.
    TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
    TfOPROOFER &f = Abrir();
    busquedas = {Claves({QStringLiteral("O'NEIL"), QStringLiteral("R'1"), QStringLiteral("10")})};
    respuestas = kRU + QStringList{QStringLiteral("SI")};
    f.pbImportar2_ProduccionClick(nullptr);
    EXPECT_EQ(buscadas, QStringList{QStringLiteral("OPERCION|TipoOperacion = 'Externa'")});
    EXPECT_EQ(dialogos.size(), 2) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoProveedor FROM OFERTAP WHERE NumeroOferta = 1")), QStringLiteral("7"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Destino FROM LOFERTAP")), QStringLiteral("RU:O'NEIL/R'1/10"));
    // COALESCE lets NULL and an empty article pass alike.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COALESCE(CodigoArticulo, '') FROM LOFERTAP")), QString());
    EXPECT_EQ(Valor(QStringLiteral("SELECT Descripcion FROM LOFERTAP")), QStringLiteral("Pintar 'al' horno"));
    // The operation's description is expected here even with the parameter set to NO.
    EXPECT_EQ(Valor(QStringLiteral("SELECT DescripcionAmpliada FROM LOFERTAP")), QStringLiteral("Pintar 'al' horno"));
}

TEST_F(ImportacionProduccionOfertas, UnaOperacionSinProveedorPreguntaEnUnaOfertaNuevaYParaEnLaMostrada)
{
    Oferta(4, QStringLiteral("Ofertada"), 8);
    const Variant mesa = Claves({QStringLiteral("MESA"), QStringLiteral("R1"), QStringLiteral("20")});
    {
        TfOPROOFER &f = Abrir();
        // Two searches are answered in turn: the operation, then supplier 8 for the process that
        // has none.
        busquedas = {mesa, Claves({QStringLiteral("8")})};
        respuestas = kRU + QStringList{QStringLiteral("SI"), QStringLiteral("SI")};
        f.pbImportar2_ProduccionClick(nullptr);
        EXPECT_EQ(dialogos.value(2), QStringLiteral("C|¡No existe el proveedor P1 asociado!. ¿Desea asignar uno nuevo?"));
        EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoProveedor FROM OFERTAP WHERE NumeroOferta = 5")), QStringLiteral("8"));
        EXPECT_EQ(Lineas(5), QStringList{QStringLiteral("|RU:MESA/R1/20|0")});
        delete forma.data();
    }
    // The offer on screen already has a supplier, so no replacement is asked for: the import stops
    // with a message, and the single line counted is the one from the block above.
    TfOPROOFER &f = Abrir();
    busquedas = {mesa};
    respuestas = kRU + QStringList{QStringLiteral("NO")};
    f.pbImportar2_ProduccionClick(nullptr);
    EXPECT_EQ(dialogos.value(2), QStringLiteral("A|¡No existe el proveedor!"));
    EXPECT_EQ(Contar("LOFERTAP"), QStringLiteral("1"));
}

TEST_F(ImportacionProduccionOfertas, LasLineasAnadidasALaOfertaMostradaTomanSuProveedor)
{
    Oferta(4, QStringLiteral("Ofertada"), 8);
    Linea(4, 1);
    Unidad("UDADCOM", 57, "1", 7);
    TfOPROOFER &f = Abrir();
    respuestas = kUC + QStringList{QStringLiteral("NO")};
    f.pbImportar2_ProduccionClick(nullptr);
    EXPECT_EQ(Lineas(4), QStringList({"TORNILLO||1", "TORNILLO|UC:57/1|4"}));
    // The unit names supplier 7, but the added line takes 8 from the header, which stays
    // unchanged.
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoProveedor FROM LOFERTAP WHERE Linea = 2")), QStringLiteral("8"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoProveedor FROM OFERTAP")), QStringLiteral("8"));
}

TEST_F(ImportacionProduccionOfertas, UnaLineaRechazadaNoSeGrabaYLasAnterioresQuedan)
{
    Oferta(4, QStringLiteral("Ofertada"), 7);
    Linea(4, 1);
    Unidad("UDADEXT", 57, "1", 7);
    TfOPROOFER &f = Abrir();
    // Another workstation deletes the unit while the list is on screen.
    DialogosNucleo().mantenimientoLista = [this](TfGENEINIC &, const QString &, const QString &datos) {
        // The row picked comes from the text already built for the list, so the import receives a
        // unit that is no longer in the table.
        Ejecutar(QStringLiteral("DELETE FROM UDADEXT"));
        return generuti::LeerLineas(datos).value(0);
    };
    respuestas = kUE + QStringList{QStringLiteral("NO")};
    f.pbImportar2_ProduccionClick(nullptr);
    EXPECT_EQ(dialogos.last(), QStringLiteral("A|¡No existe la Unidad Externa!"));
    EXPECT_EQ(Lineas(4), QStringList{QStringLiteral("TORNILLO||1")});
    EXPECT_FALSE(f.EsImportacionOperaciones);
}

TEST_F(ImportacionProduccionOfertas, FiltrosOUnaLineaEnEdicionParanLaImportacion)
{
    Oferta(4);
    Linea(4, 1);
    TfOPROOFER &f = Abrir();
    f.Table2->Edit();
    respuestas = kUC;
    f.pbImportar2_ProduccionClick(nullptr);
    EXPECT_EQ(dialogos.last(), QStringLiteral("A|¡Debe grabar o cancelar la edición previamente!"));
    EXPECT_TRUE(listas.isEmpty());
    // Leaving edit state means the second click can be stopped by the filter alone.
    f.Table2->Cancel();

    dialogos.clear();
    // This filter still shows offer 4, yet its mere presence stops the import. The message is the
    // sole dialog, so the check comes before the first question.
    f.Table1->SetFiltroUsuario(QStringLiteral("(NumeroOferta = 4)"));
    f.Table1->SetFiltered(true);
    f.pbImportar2_ProduccionClick(nullptr);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡Debe eliminar los filtros antes de realizar este proceso!")});
}

} // namespace

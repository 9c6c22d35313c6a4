// The route panel of the offer entry: the checks of route rows when a grid column is left and
// when a row is posted, the rename of a changed route code, the time-entry mode, the searches,
// the drawing of code memos and the guards between pages.
#include "OclioferRutasPrueba.h"

#include "genew/dialogos/Genevmem.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Form.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"

#include <QDir>
#include <QTextCursor>
#include <QTabWidget>

namespace {

using EntradaRutasOferta = RutasOfertaCliente;

// Leaving the operation-code column copies the standard operation as it is stored, whatever
// the time-entry mode; its centre and control plans are checked at once, and leaving the
// column again copies it again over the row's values.
TEST_F(EntradaRutasOferta, ElCodigoDeOperacionCopiaLaOperacionEstandarSinConvertirSusTiempos)
{
    TfOCLIOFER &f = AbrirRuta();
    f.SexagesimalOCentesimal = QStringLiteral("Sexagesimal");
    NuevaOperacion(30);
    EXPECT_TRUE(TeclearRuta(f.DBGrid2, f.Table12, QStringLiteral("CodigoOperacion"), QStringLiteral("0100")));
    EXPECT_EQ(Campo(f.Table12, "TipoOperacion"), QStringLiteral("Interna"));
    EXPECT_EQ(Campo(f.Table12, "Descripcion"), QStringLiteral("Torneado"));
    EXPECT_EQ(Campo(f.Table12, "DescripcionAmpliada"), QStringLiteral("Torneado exterior"));
    EXPECT_EQ(Campo(f.Table12, "CodigoProceso"), QStringLiteral("C1"));
    EXPECT_DOUBLE_EQ(f.Table12->FieldByName(QStringLiteral("TiempoPreparacionPrev"))->AsFloat(), 0.5);
    EXPECT_DOUBLE_EQ(f.Table12->FieldByName(QStringLiteral("TiempoEjecucionPrev"))->AsFloat(), 0.02);
    EXPECT_EQ(Campo(f.Table12, "UnidadTiempo"), QStringLiteral("Horas"));
    // The standard price stays: only leaving the centre's own column takes the centre's rate.
    EXPECT_DOUBLE_EQ(f.Table12->FieldByName(QStringLiteral("Precio"))->AsFloat(), 35);
    EXPECT_EQ(Campo(f.Table12, "CodigoGama"), QStringLiteral("G1"));
    EXPECT_EQ(f.SexagesimalOCentesimal, QStringLiteral("Sexagesimal"));
    EXPECT_EQ(preguntasModo, 0);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    ASSERT_TRUE(Grabar(f.Table12));
    EXPECT_EQ(Valor(QStringLiteral("SELECT TiempoEjecucionPrev, Precio FROM OPERAUX WHERE NumeroOperacion = 30")), QStringLiteral("0,02|35"));

    // Leaving the column again, even unchanged, copies the standard values over the row's.
    f.Table12->Edit();
    f.Table12->FieldByName(QStringLiteral("Precio"))->SetAsFloat(99);
    f.Table12->FieldByName(QStringLiteral("Descripcion"))->SetAsString(QStringLiteral("Cambiada"));
    EXPECT_TRUE(TeclearRuta(f.DBGrid2, f.Table12, QStringLiteral("CodigoOperacion"), QStringLiteral("0100")));
    EXPECT_DOUBLE_EQ(f.Table12->FieldByName(QStringLiteral("Precio"))->AsFloat(), 35);
    EXPECT_EQ(Campo(f.Table12, "Descripcion"), QStringLiteral("Torneado"));

    // A standard operation whose centre does not exist is refused at once.
    EXPECT_FALSE(TeclearRuta(f.DBGrid2, f.Table12, QStringLiteral("CodigoOperacion"), QStringLiteral("0200")));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ No existe el Centro de Proceso !")});
    f.Table12->Cancel();
}

// An alternative copies the standard operation's type, texts, centre and control plans only.
TEST_F(EntradaRutasOferta, UnaAlternativaCopiaDeLaOperacionEstandarSoloSusTextosYCentro)
{
    TfOCLIOFER &f = AbrirRuta();
    ASSERT_TRUE(f.Table12->Locate(QStringLiteral("NumeroOperacion"), Variant(20)));
    ASSERT_EQ(f.Table14->RecordCount(), 2);
    f.Table14->First();
    f.Table14->Edit();
    f.Table14->FieldByName(QStringLiteral("TiempoPreparacionPrev"))->SetAsFloat(3);
    f.Table14->FieldByName(QStringLiteral("Precio"))->SetAsFloat(11);
    EXPECT_TRUE(TeclearRuta(f.DBGrid4, f.Table14, QStringLiteral("CodigoOperacion"), QStringLiteral("0100")));
    EXPECT_EQ(Campo(f.Table14, "Descripcion"), QStringLiteral("Torneado"));
    EXPECT_EQ(Campo(f.Table14, "CodigoGama"), QStringLiteral("G1"));
    EXPECT_DOUBLE_EQ(f.Table14->FieldByName(QStringLiteral("TiempoPreparacionPrev"))->AsFloat(), 3);
    EXPECT_DOUBLE_EQ(f.Table14->FieldByName(QStringLiteral("Precio"))->AsFloat(), 11);
    EXPECT_TRUE(Grabar(f.Table14));
}

// Unknown codes in every code column of the three grids: each column's own message; the row
// stays in edit with what was typed. Quotes in codes reach the statements as literals.
TEST_F(EntradaRutasOferta, LosCodigosInexistentesDeCadaColumnaSeRechazanConSuMensaje)
{
    struct Caso
    {
        int rejilla; // 2 operations, 3 components, 4 alternatives
        const char *tipo, *campo, *valor, *mensaje;
    };
    const Caso casos[] = {
        {2, "Interna", "CodigoOperacion", "9999", "¡No existe el código de operación!"},
        {2, "Interna", "CodigoOperacion", "O'Brien", "¡No existe el código de operación!"},
        {2, "Interna", "CodigoProceso", "C2", "¡ No existe el Centro de Proceso !"},
        {2, "Interna", "CodigoProceso", "", "¡ No existe el Centro de Proceso !"},
        {2, "Externa", "CodigoProceso", "8", "¡ No existe el Proveedor !"},
        {2, "Externa", "CodigoProceso", "7'", "¡ No existe el Proveedor !"},
        {2, "Interna", "CodigoGama", "G1\r\n\r\nG9", "¡No existe la Gama de Control G9!"},
        {2, "Interna", "CodigoUtillaje", "U1\r\nU'2", "¡No existe el Utillaje U'2!"},
        {2, "Interna", "CodigoOperario", "4", "¡ No existe el Operario !"},
        {2, "Interna", "TipoOperacion", "Otra", "¡ El valor \"Otra\" de la columna \"Tipo\" no es correcto !"},
        {2, "Interna", "UnidadTiempo", "Minutos", "¡ El valor \"Minutos\" de la columna \"Unidad\" no es correcto !"},
        {2, "Interna", "OperacionCronometrada", "S", "¡ El valor \"S\" de la columna \"Crono\" no es correcto !"},
        {4, "Interna", "CodigoOperacion", "9999", "¡No existe el código de operación!"},
        {4, "Interna", "CodigoProceso", "C2", "¡ No existe el Centro de Proceso !"},
        {4, "Externa", "CodigoProceso", "8", "¡ No existe el Proveedor !"},
        {4, "Interna", "CodigoGama", "G9", "¡No existe la Gama de Control G9!"},
        {4, "Interna", "CodigoUtillaje", "U9", "¡No existe el Utilleje U9!"},
        {4, "Interna", "CodigoOperario", "4", "¡ No existe el Operario !"},
        {3, "", "CodigoRutaComponente", "Q", "¡ No existe la Ruta del Componente !"},
        {3, "", "NumeroOperacion", "40", "¡ No existe la Operacion !"},
        {3, "", "CodigoComponente", "", "Debe indicar el componente."},
        {3, "", "Tipo", "Tornillo", "¡ El valor \"Tornillo\" de la columna \"Tipo\" no es correcto !"},
        {3, "", "DescuentoManual", "SÍ", "¡ El valor \"SÍ\" de la columna \"Dto.Manual\" no es correcto !"},
    };
    TfOCLIOFER &f = AbrirRuta();
    ASSERT_TRUE(f.Table12->Locate(QStringLiteral("NumeroOperacion"), Variant(20)));
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " = " + c.valor);
        TKRMDBGrid *rejilla = c.rejilla == 2 ? f.DBGrid2 : c.rejilla == 3 ? f.DBGrid3 : f.DBGrid4;
        TKRMTable *tabla = c.rejilla == 2 ? f.Table12 : c.rejilla == 3 ? f.Table13 : f.Table14;
        Editar(tabla, c.rejilla == 2 ? f.DatosAnteriores12 : c.rejilla == 3 ? f.DatosAnteriores13 : f.DatosAnteriores14);
        if (*c.tipo) tabla->FieldByName(QStringLiteral("TipoOperacion"))->SetAsString(QString::fromUtf8(c.tipo));
        dialogos.clear();
        EXPECT_FALSE(TeclearRuta(rejilla, tabla, QString::fromLatin1(c.campo), QString::fromUtf8(c.valor)));
        EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|") + QString::fromUtf8(c.mensaje)});
        EXPECT_TRUE(EnEdicion(tabla));
        EXPECT_EQ(Campo(tabla, c.campo), QString::fromUtf8(c.valor));
        tabla->Cancel();
    }
    // Nothing was written.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM OPERAUX WHERE CodigoProceso <> 'C1' OR CodigoOperacion <> ''")), QStringLiteral("0"));
}

// The right codes pass, show their names and keep the user's price unless the centre changes
// in its own column; external operations are checked against the suppliers.
TEST_F(EntradaRutasOferta, LosCodigosExistentesPasanYElCentroNuevoTraeSuTarifa)
{
    TfOCLIOFER &f = AbrirRuta();
    Editar(f.Table12, f.DatosAnteriores12);
    EXPECT_TRUE(TeclearRuta(f.DBGrid2, f.Table12, QStringLiteral("CodigoGama"), QStringLiteral("G1\r\n\r\n")));
    EXPECT_TRUE(TeclearRuta(f.DBGrid2, f.Table12, QStringLiteral("CodigoUtillaje"), QStringLiteral("U1")));
    EXPECT_TRUE(TeclearRuta(f.DBGrid2, f.Table12, QStringLiteral("CodigoOperario"), QStringLiteral("3")));
    EXPECT_EQ(Campo(f.Table12, "NombreOperario"), QStringLiteral("Ana Ruiz"));
    // The centre unchanged keeps the price; another centre brings its rate.
    EXPECT_TRUE(TeclearRuta(f.DBGrid2, f.Table12, QStringLiteral("CodigoProceso"), QStringLiteral("C1")));
    EXPECT_DOUBLE_EQ(f.Table12->FieldByName(QStringLiteral("Precio"))->AsFloat(), 30);
    Ejecutar(QStringLiteral("INSERT INTO PROCESO (Codigo, Descripcion, TarifaCTS) VALUES ('C''2', 'Rectificadora', 55.5)"));
    EXPECT_TRUE(TeclearRuta(f.DBGrid2, f.Table12, QStringLiteral("CodigoProceso"), QStringLiteral("C'2")));
    EXPECT_DOUBLE_EQ(f.Table12->FieldByName(QStringLiteral("Precio"))->AsFloat(), 55.5);
    EXPECT_EQ(Campo(f.Table12, "DescripcionProceso"), QStringLiteral("Rectificadora"));
    f.Table12->FieldByName(QStringLiteral("TipoOperacion"))->SetAsString(QStringLiteral("Externa"));
    EXPECT_TRUE(TeclearRuta(f.DBGrid2, f.Table12, QStringLiteral("CodigoProceso"), QStringLiteral("7")));
    EXPECT_EQ(Campo(f.Table12, "DescripcionProceso"), QStringLiteral("Tratamientos O'Neill"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    ASSERT_TRUE(Grabar(f.Table12));
    EXPECT_EQ(Valor(QStringLiteral("SELECT TipoOperacion, CodigoProceso, Precio FROM OPERAUX WHERE NumeroOperacion = 10")),
              QStringLiteral("Externa|7|55,5"));
}

// On a post every check runs: an internal operation without centre cannot be posted, nor an
// external one without a supplier; a posted row (a paste) keeps its price.
TEST_F(EntradaRutasOferta, UnaOperacionSinCentroNiProveedorNoSeGraba)
{
    TfOCLIOFER &f = AbrirRuta();
    const auto nueva = [&](const char *tipo, const char *proceso) {
        NuevaOperacion(30);
        f.Table12->FieldByName(QStringLiteral("TipoOperacion"))->SetAsString(QString::fromLatin1(tipo));
        f.Table12->FieldByName(QStringLiteral("CodigoProceso"))->SetAsString(QString::fromLatin1(proceso));
        f.Table12->FieldByName(QStringLiteral("Precio"))->SetAsFloat(12);
        dialogos.clear();
        return Grabar(f.Table12);
    };
    EXPECT_FALSE(nueva("Interna", ""));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ No existe el Centro de Proceso !")});
    EXPECT_EQ(f.Table12->State(), TDataSetState::dsInsert);
    f.Table12->Cancel();
    EXPECT_FALSE(nueva("Externa", "C1"));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ No existe el Proveedor !")});
    f.Table12->Cancel();
    EXPECT_TRUE(nueva("Interna", "C1"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Precio FROM OPERAUX WHERE NumeroOperacion = 30")), QStringLiteral("12"));
    EXPECT_EQ(f.EstadoAnterior, TDataSetState::dsInsert);
}

// An operation with alternatives keeps its number; one without them, or a new one, may take
// any free number.
TEST_F(EntradaRutasOferta, RenumerarUnaOperacionConAlternativasSeRechaza)
{
    TfOCLIOFER &f = AbrirRuta();
    ASSERT_TRUE(f.Table12->Locate(QStringLiteral("NumeroOperacion"), Variant(20)));
    Editar(f.Table12, f.DatosAnteriores12);
    EXPECT_FALSE(TeclearRuta(f.DBGrid2, f.Table12, QStringLiteral("NumeroOperacion"), QStringLiteral("25")));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|Hay Operaciones Alternativas asociadas. Debe eliminarlas antes de cambiar el Número "
                                                   "de Operación.")});
    EXPECT_FALSE(Grabar(f.Table12));
    f.Table12->Cancel();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM OPERAUX WHERE NumeroOperacion = 20")), QStringLiteral("1"));

    dialogos.clear();
    ASSERT_TRUE(f.Table12->Locate(QStringLiteral("NumeroOperacion"), Variant(10)));
    Editar(f.Table12, f.DatosAnteriores12);
    EXPECT_TRUE(TeclearRuta(f.DBGrid2, f.Table12, QStringLiteral("NumeroOperacion"), QStringLiteral("15")));
    EXPECT_TRUE(Grabar(f.Table12));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM OPERAUX WHERE NumeroOperacion = 15")), QStringLiteral("1"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// Components: a code resolved from an EAN is stored as the article's code and brings its
// description and average cost; a code of no article is accepted with the warning; the
// amount follows quantity, price and margin, and a typed amount stays while they do not change.
TEST_F(EntradaRutasOferta, ElComponenteGuardaElCodigoDelArticuloYSuImporteRedondeado)
{
    TfOCLIOFER &f = AbrirRuta();
    Editar(f.Table13, f.DatosAnteriores13);
    EXPECT_TRUE(TeclearRuta(f.DBGrid3, f.Table13, QStringLiteral("CodigoComponente"), QStringLiteral("8412345678905")));
    EXPECT_EQ(Campo(f.Table13, "CodigoComponente"), QStringLiteral("TUERCA"));
    EXPECT_EQ(Campo(f.Table13, "Descripcion"), QStringLiteral("Tuerca M8"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();

    EXPECT_TRUE(TeclearRuta(f.DBGrid3, f.Table13, QStringLiteral("CodigoComponente"), QStringLiteral("NUEVA'1")));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|No existe el Componente.\r\nSe creará automáticamente cuando la Ruta Auxiliar pase a "
                                                   "Ruta.")});
    EXPECT_EQ(Campo(f.Table13, "CodigoComponente"), QStringLiteral("NUEVA'1"));

    // 3 x 1.2345, no margin: 3.70; with 10 % margin: 4.07.
    f.Table13->FieldByName(QStringLiteral("Precio"))->SetAsFloat(1.2345);
    EXPECT_TRUE(TeclearRuta(f.DBGrid3, f.Table13, QStringLiteral("Cantidad"), QStringLiteral("3")));
    EXPECT_DOUBLE_EQ(f.Table13->FieldByName(QStringLiteral("Importe"))->AsFloat(), 3.70);
    EXPECT_TRUE(TeclearRuta(f.DBGrid3, f.Table13, QStringLiteral("PorcentajeMargen"), QStringLiteral("10")));
    EXPECT_DOUBLE_EQ(f.Table13->FieldByName(QStringLiteral("Importe"))->AsFloat(), 4.07);
    ASSERT_TRUE(Grabar(f.Table13));
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoComponente, Importe FROM COMPOAUX WHERE NumeroSecuencia = 10")),
              QStringLiteral("NUEVA'1|4,07"));

    // Only the description changes: the amount typed by hand stays.
    Editar(f.Table13, f.DatosAnteriores13);
    f.Table13->FieldByName(QStringLiteral("Importe"))->SetAsFloat(5);
    EXPECT_TRUE(TeclearRuta(f.DBGrid3, f.Table13, QStringLiteral("Descripcion"), QStringLiteral("Tuerca especial")));
    ASSERT_TRUE(Grabar(f.Table13));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Importe FROM COMPOAUX WHERE NumeroSecuencia = 10")), QStringLiteral("5"));

    // An operation of the route moves the operations grid to it.
    Editar(f.Table13, f.DatosAnteriores13);
    EXPECT_TRUE(TeclearRuta(f.DBGrid3, f.Table13, QStringLiteral("NumeroOperacion"), QStringLiteral("20")));
    EXPECT_EQ(f.Table12->FieldByName(QStringLiteral("NumeroOperacion"))->AsInteger(), 20);
    f.Table13->Cancel();
}

// A component posted without price takes the default price of the routes' price type:
// "Standard" 4.5, quantity 2: price 4.5, amount 9.00.
TEST_F(EntradaRutasOferta, UnComponenteSinPrecioTomaElPrecioPorDefectoAlGrabarse)
{
    TfOCLIOFER &f = AbrirRuta();
    Editar(f.Table13, f.DatosAnteriores13);
    f.Table13->FieldByName(QStringLiteral("Precio"))->SetAsFloat(0);
    f.Table13->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(2);
    ASSERT_TRUE(Grabar(f.Table13));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Precio, Importe FROM COMPOAUX WHERE NumeroSecuencia = 10")), QStringLiteral("4,5|9"));
}

// The time-entry mode is asked once and converts the typed times of operations.
TEST_F(EntradaRutasOferta, ElModoDeIntroduccionDeTiemposConvierteLosTiemposTecleados)
{
    struct Caso
    {
        const char *modo;
        double tecleado, guardado;
    };
    const Caso casos[] = {{"Minutos", 45, 0.75},   {"Minutos", 20, 0.333}, {"Sexagesimal", 1.30, 1.5},
                          {"Sexagesimal", 2, 2},   {"Centesimal", 1.3, 1.3}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.modo) + " " + std::to_string(c.tecleado));
        delete forma.data();
        TfOCLIOFER &f = AbrirRuta();
        modoTiempos = QString::fromLatin1(c.modo);
        preguntasModo = 0;
        f.Table12->Edit();
        f.Table12->FieldByName(QStringLiteral("TiempoPreparacionPrev"))->SetAsFloat(c.tecleado);
        f.Table12->FieldByName(QStringLiteral("TiempoEjecucionPrev"))->SetAsFloat(c.tecleado);
        EXPECT_DOUBLE_EQ(f.Table12->FieldByName(QStringLiteral("TiempoPreparacionPrev"))->AsFloat(), c.guardado);
        EXPECT_DOUBLE_EQ(f.Table12->FieldByName(QStringLiteral("TiempoEjecucionPrev"))->AsFloat(), c.guardado);
        EXPECT_EQ(preguntasModo, 1);
        EXPECT_EQ(f.SexagesimalOCentesimal, QString::fromLatin1(c.modo));
        f.Table12->Cancel();
    }
}

// Letters typed in a time are refused by the field; nothing is converted nor written.
TEST_F(EntradaRutasOferta, LasLetrasEnUnTiempoNoSeGuardan)
{
    TfOCLIOFER &f = AbrirRuta();
    modoTiempos = QStringLiteral("Minutos");
    const QString antes = Valor(QStringLiteral("SELECT TiempoEjecucionPrev FROM OPERAUX WHERE NumeroOperacion = 10"));
    f.Table12->Edit();
    TField *tiempo = f.Table12->FieldByName(QStringLiteral("TiempoEjecucionPrev"));
    const double enEdicion = tiempo->AsFloat();
    EXPECT_ANY_THROW(tiempo->SetAsString(QStringLiteral("1h30")));
    EXPECT_DOUBLE_EQ(tiempo->AsFloat(), enEdicion);
    EXPECT_EQ(preguntasModo, 0);
    f.Table12->Cancel();
    EXPECT_EQ(Valor(QStringLiteral("SELECT TiempoEjecucionPrev FROM OPERAUX WHERE NumeroOperacion = 10")), antes);
}

// A changed route code renames the operations, components and alternatives of that route only,
// with the header's post; a rename that cannot be done leaves everything as it was.
TEST_F(EntradaRutasOferta, CambiarElCodigoDeRutaRenombraSoloLasFilasDeEsaRuta)
{
    TfOCLIOFER &f = AbrirRuta();
    // A component route of the same document and another document's route keep their code.
    Ejecutar(QStringLiteral("INSERT INTO RUTAAUX (NumeroDocumento, CodigoArticulo, CodigoRuta) VALUES ('1234/5', 'TUERCA', '')"));
    Ejecutar(QStringLiteral("INSERT INTO OPERAUX (NumeroDocumento, CodigoArticulo, CodigoRuta, NumeroOperacion, TipoOperacion, CodigoProceso) "
                            "VALUES ('1234/5', 'TUERCA', '', 10, 'Interna', 'C1'), ('1234/6', 'TORNILLO', '', 10, 'Interna', 'C1')"));
    Editar(f.Table11, f.DatosAnteriores11);
    f.Table11->FieldByName(QStringLiteral("CodigoRuta"))->SetAsString(QStringLiteral("B'1"));
    ASSERT_TRUE(Grabar(f.Table11));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroDocumento, CodigoArticulo, CodigoRuta, NumeroOperacion FROM OPERAUX "
                                                     "ORDER BY NumeroDocumento, CodigoArticulo, NumeroOperacion")),
              (QStringList{QStringLiteral("1234/5|TORNILLO|B'1|10"), QStringLiteral("1234/5|TORNILLO|B'1|20"),
                           QStringLiteral("1234/5|TUERCA||10"), QStringLiteral("1234/6|TORNILLO||10")}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoRuta FROM COMPOAUX")), QStringLiteral("B'1"));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT DISTINCT CodigoRuta FROM OPALTAUX")), QStringList{QStringLiteral("B'1")});
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT CodigoArticulo, CodigoRuta FROM RUTAAUX ORDER BY CodigoArticulo")),
              (QStringList{QStringLiteral("TORNILLO|B'1"), QStringLiteral("TUERCA|")}));
    EXPECT_EQ(f.Table12->RecordCount(), 2);
    EXPECT_FALSE(TransaccionEnCurso);

    // The components' rename would collide with a stray row of the new code: nothing moves.
    Ejecutar(QStringLiteral("INSERT INTO COMPOAUX (NumeroDocumento, CodigoArticulo, CodigoRuta, NumeroSecuencia) "
                            "VALUES ('1234/5', 'TORNILLO', 'C', 10)"));
    Editar(f.Table11, f.DatosAnteriores11);
    f.Table11->FieldByName(QStringLiteral("CodigoRuta"))->SetAsString(QStringLiteral("C"));
    EXPECT_FALSE(Grabar(f.Table11));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ La transacción no ha sido completada ! Inténtelo de nuevo.")});
    f.Table11->Cancel();
    EXPECT_FALSE(TransaccionEnCurso);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM OPERAUX WHERE CodigoRuta = 'B''1'")), QStringLiteral("2"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoRuta FROM RUTAAUX WHERE CodigoArticulo = 'TORNILLO'")), QStringLiteral("B'1"));
}

// The route header needs an existing offer line and article; the article may be typed by its EAN.
TEST_F(EntradaRutasOferta, LaCabeceraDeRutaExigeLineaDeOfertaYArticulo)
{
    TfOCLIOFER &f = AbrirRuta();
    Editar(f.Table11, f.DatosAnteriores11);
    f.Table11->FieldByName(QStringLiteral("NumeroDocumento"))->SetAsString(QStringLiteral("1234/6"));
    f.Table11->FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(QStringLiteral("CLAVO"));
    EXPECT_FALSE(f.ValidacionRutaAuxiliarOK(f.Table11));
    EXPECT_EQ(dialogos, (QStringList{QStringLiteral("A|¡La Línea de Oferta no existe!"), QStringLiteral("A|¡El artículo no existe!")}));
    dialogos.clear();
    f.Table11->FieldByName(QStringLiteral("NumeroDocumento"))->SetAsString(QStringLiteral("1234/5' OR '1'='1"));
    f.Table11->FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(QStringLiteral("8412345678905"));
    EXPECT_FALSE(f.ValidacionRutaAuxiliarOK(f.Table11));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡La Línea de Oferta no existe!")});
    EXPECT_EQ(Campo(f.Table11, "CodigoArticulo"), QStringLiteral("TUERCA"));
    f.Table11->Cancel();
    // Leaving a grid column while the header is edited checks nothing of the header.
    Editar(f.Table11, f.DatosAnteriores11);
    f.Table11->FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(QStringLiteral("CLAVO"));
    dialogos.clear();
    EXPECT_TRUE(f.ValidacionRutaAuxiliarOK(f.DBGrid2));
    EXPECT_TRUE(dialogos.isEmpty());
    f.Table11->Cancel();
}

// The version box lists the article's other versions.
TEST_F(EntradaRutasOferta, LaListaDeVersionesSonLasOtrasVersionesDelArticulo)
{
    Ejecutar(QStringLiteral("UPDATE RUTAAUX SET CodigoArticulo = 'TUERCA'"));
    Ejecutar(QStringLiteral("UPDATE LOFERTA SET CodigoArticulo = 'TUERCA'"));
    TfOCLIOFER &f = AbrirRuta();
    QStringList versiones;
    for (int i = 0; i < f.EditVersion->count(); ++i) versiones << f.EditVersion->itemText(i);
    EXPECT_EQ(versiones, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
}

// Memo codes are drawn by their first code; the grids' searches store the chosen code.
TEST_F(EntradaRutasOferta, LasCeldasDeCodigosMuestranElPrimeroYLaBusquedaGuardaElElegido)
{
    struct Caso
    {
        const char *memo, *celda;
    };
    for (const Caso &c : {Caso{"", ""}, Caso{"G1", "G1"}, Caso{"G1\r\nG9", "G1..."}, Caso{"\r\n G2 \r\n", "G2"}})
        EXPECT_EQ(TfOCLIOFER::TextoCeldaCodigos(QString::fromLatin1(c.memo)), QString::fromLatin1(c.celda)) << c.memo;

    TfOCLIOFER &f = AbrirRuta();
    Ejecutar(QStringLiteral("UPDATE OPERAUX SET TipoOperacion = 'Externa', CodigoProceso = '1'"));
    TModuloDatos::RefrescarTabla(f.Table12);
    f.Table12->First();
    elegido = Variant::fromArray({Variant(7)});
    ColumnaRuta(f.DBGrid2, QStringLiteral("CodigoProceso"));
    f.DBGridDblClick(f.DBGrid2);
    EXPECT_EQ(buscadas, QStringList{QStringLiteral("PROVEEDR")});
    EXPECT_EQ(Campo(f.Table12, "CodigoProceso"), QStringLiteral("7"));
    elegido = Variant::fromArray({Variant(QStringLiteral("G1"))});
    ColumnaRuta(f.DBGrid2, QStringLiteral("CodigoGama"));
    f.DBGridDblClick(f.DBGrid2);
    EXPECT_EQ(Campo(f.Table12, "CodigoGama"), QStringLiteral("G1"));
    ColumnaRuta(f.DBGrid3, QStringLiteral("CodigoComponente"));
    elegido = Variant::fromArray({Variant(QStringLiteral("ARANDELA"))});
    f.DBGridDblClick(f.DBGrid3);
    EXPECT_EQ(buscadas.last(), QStringLiteral("ARTICULO"));
    EXPECT_EQ(Campo(f.Table13, "CodigoComponente"), QStringLiteral("ARANDELA"));
    f.Table12->Cancel();
    f.Table13->Cancel();
}

// Ctrl+Enter on a memo column of the operations opens the memo editor on it, titled by the
// operation, with the search of its codes; the edited text replaces the memo.
TEST_F(EntradaRutasOferta, ElEditorDeMemosDeLasOperacionesBuscaSusCodigos)
{
    TfOCLIOFER &f = AbrirRuta();
    QString titulo, busqueda;
    TForm::AlMostrarModal() = [&](TForm &forma) {
        auto *visor = qobject_cast<TfGENEVMEM *>(&forma);
        if (!visor) return;
        titulo = visor->Caption();
        busqueda = visor->DatosBusquedas;
        visor->DBMemo->moveCursor(QTextCursor::End);
        visor->DBMemo->insertPlainText(QStringLiteral("G1\nG2"));
        visor->SetModalResult(TModalResult::mrOk);
    };
    ColumnaRuta(f.DBGrid2, QStringLiteral("CodigoGama"));
    int tecla = Qt::Key_Return;
    f.DBGrid2->OnKeyDown(f.DBGrid2, tecla, Qt::ControlModifier);
    TForm::AlMostrarModal() = nullptr;
    EXPECT_EQ(tecla, 0);
    EXPECT_TRUE(titulo.contains(QStringLiteral("Operación 10 - Gamas de Control"))) << titulo.toStdString();
    EXPECT_EQ(busqueda, QStringLiteral("GCNTROL;0"));
    EXPECT_TRUE(EnEdicion(f.Table12));
    EXPECT_EQ(TfOCLIOFER::TextoCeldaCodigos(Campo(f.Table12, "CodigoGama")), QStringLiteral("G1..."));
    f.Table12->Cancel();
}

// The route header's searches: the document goes to the chosen route's offer line; the route
// code of a route being edited takes the code of a production route of its article.
TEST_F(EntradaRutasOferta, LasBusquedasDeLaCabeceraDeRutaVanALaLineaYTomanElCodigo)
{
    Oferta(1235);
    LineaOferta(1235, 1, QStringLiteral("Ofertada"), QStringLiteral("TUERCA"));
    TfOCLIOFER &f = AbrirRuta();
    elegido = Variant::fromArray({Variant(QStringLiteral("1235/1")), Variant(QStringLiteral("TUERCA")), Variant(QString())});
    f.EditNumeroDocumento->OnDblClick(f.EditNumeroDocumento);
    EXPECT_EQ(buscadas, QStringList{QStringLiteral("RUTAAUX")});
    EXPECT_EQ(Cabecera("NumeroOferta"), QStringLiteral("1235"));
    EXPECT_EQ(Linea("Linea"), QStringLiteral("1"));

    f.Table2->Locate(QStringLiteral("Linea"), Variant(1));
    ASSERT_TRUE(f.Table1->Locate(QStringLiteral("NumeroOferta"), Variant(1234)));
    QString filtro;
    DialogosNucleo().buscarRegistroConFiltro = [&](const QString &tabla, int, const QString &condicion, const QString &) {
        filtro = tabla + u':' + condicion;
        return Variant::fromArray({Variant(QStringLiteral("TORNILLO")), Variant(QStringLiteral("P1"))});
    };
    f.Table11->Edit();
    f.EditCodigoRuta->OnDblClick(f.EditCodigoRuta);
    DialogosNucleo().buscarRegistroConFiltro = nullptr;
    EXPECT_EQ(filtro, QStringLiteral("RUTA:CodigoArticulo = 'TORNILLO'"));
    EXPECT_EQ(Campo(f.Table11, "CodigoRuta"), QStringLiteral("P1"));
    f.Table11->Cancel();
}

// Guards: the page does not change while operations or components are edited; a route row
// being edited switches the form to editing, and cancelling takes it back.
TEST_F(EntradaRutasOferta, NoSeCambiaDePaginaMientrasSeEditanOperaciones)
{
    TfOCLIOFER &f = AbrirRuta();
    f.PageControl3->setCurrentWidget(f.TabOperaciones);
    EXPECT_FALSE(f.pbConforme->isEnabled());
    f.Table12->Edit();
    f.Table12->FieldByName(QStringLiteral("Descripcion"))->SetAsString(QStringLiteral("Cambiada"));
    EXPECT_TRUE(f.pbConforme->isEnabled());
    f.PageControl3->setCurrentWidget(f.TabComponentes);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡Debe terminar la edición antes de cambiar de carpeta!")});
    EXPECT_EQ(f.PageControl3->currentWidget(), f.TabOperaciones);
    f.pbCancelar->OnClick(f.pbCancelar);
    EXPECT_FALSE(EnEdicion(f.Table12));
    EXPECT_FALSE(f.pbConforme->isEnabled());
    EXPECT_EQ(Valor(QStringLiteral("SELECT Descripcion FROM OPERAUX WHERE NumeroOperacion = 10")), QStringLiteral("Operación 10"));
    dialogos.clear();
    f.PageControl3->setCurrentWidget(f.TabComponentes);
    EXPECT_EQ(f.PageControl3->currentWidget(), f.TabComponentes);
    EXPECT_TRUE(dialogos.isEmpty());
}

// Entering a route grid posts the route header being edited; entering the panel's header posts
// the offer line being edited.
TEST_F(EntradaRutasOferta, EntrarEnUnaRejillaGrabaLaCabeceraYEntrarEnLaCabeceraGrabaLaLinea)
{
    TfOCLIOFER &f = AbrirRuta();
    f.Table11->Edit();
    f.Table11->FieldByName(QStringLiteral("Descripcion"))->SetAsString(QStringLiteral("Ruta de O'Brien"));
    f.DBGridEnter(f.DBGrid3);
    EXPECT_EQ(f.Table11->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Descripcion FROM RUTAAUX")), QStringLiteral("Ruta de O'Brien"));
    EXPECT_EQ(f.DBGrid3->SelectedIndex(), 0);
    f.Table2->Edit();
    f.Table2->FieldByName(QStringLiteral("Descripcion"))->SetAsString(QStringLiteral("Pieza cambiada"));
    f.Panel3Enter(f.EditCodigoRuta);
    EXPECT_EQ(f.Table2->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Descripcion FROM LOFERTA WHERE Linea = 5")), QStringLiteral("Pieza cambiada"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// Each page of the panel with its rows, for the closing note.
TEST_F(EntradaRutasOferta, CapturasDeLasPaginasDelPanel)
{
    const QString carpeta = qEnvironmentVariable("KRM_CAPTURAS");
    TfOCLIOFER &f = AbrirRuta();
    ASSERT_TRUE(f.PanelRutas->isVisibleTo(&f));
    Ejecutar(QStringLiteral("INSERT INTO MARGNAUX (NumeroDocumento, Linea, Descripcion, Variable, Expresion, Resultado) VALUES "
                            "('1234/5', 1, 'Materiales', 0, 'PrecioComponentes*10/100', 0.3), ('1234/5', 2, 'Transporte', 7, 'VARIABLE', 7)"));
    Ejecutar(QStringLiteral("UPDATE OPERAUX SET CodigoGama = 'G1\r\nG2', CodigoUtillaje = 'U1', "
                            "TiempoPreparacionPrev = 2, TiempoEjecucionPrev = 0.5, CodigoOperario = 3"));
    TModuloDatos::RefrescarTabla(f.Table11);
    ASSERT_TRUE(f.Table12->Locate(QStringLiteral("NumeroOperacion"), Variant(20)));
    EXPECT_EQ(f.Table14->RecordCount(), 2);
    EXPECT_EQ(f.Table15->RecordCount(), 2);
    QStringList paginas;
    for (int i = 0; i < f.PageControl3->count(); ++i) paginas << f.PageControl3->tabText(i);
    EXPECT_EQ(paginas, (QStringList{QStringLiteral("Operaciones"), QStringLiteral("Componentes"), QStringLiteral("Op.Alternativas"),
                                    QStringLiteral("Márgenes"), QStringLiteral("Simulador")}));
    if (carpeta.isEmpty()) return;
    QDir().mkpath(carpeta);
    const struct
    {
        QWidget *pagina;
        const char *nombre;
    } capturas[] = {{f.TabOperaciones, "panel_operaciones"},     {f.TabComponentes, "panel_componentes"},
                    {f.TabOpAlternativas, "panel_alternativas"}, {f.TabTablaMargenes, "panel_margenes"},
                    {f.TabSimulador, "panel_simulador"}};
    // The grid zoom gives the foot's height to the lines and the panel.
    f.pbGrid_Zoom->setChecked(true);
    f.CambiarZoom();
    for (const auto &c : capturas) {
        f.PageControl3->setCurrentWidget(c.pagina);
        f.grab().save(carpeta + u'/' + QString::fromLatin1(c.nombre) + QStringLiteral(".png"));
    }
}

} // namespace

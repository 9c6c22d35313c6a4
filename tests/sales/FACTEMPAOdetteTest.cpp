// The Odette labels of a packing list: numbering from the EDI parameters' counter, the labels
// of each level written back into the packing rows, the label record filled from the note, the
// customer's options and the article's quality, the line-range answers, and two workstations
// numbering at the same time.
#include "VentasPrueba.h"

#include "tests/platform/server/ChildProcess.h"
#include "tests/support/OtroPuestoBloqueoPrueba.h"

#include "sales/FACTEMPA.h"

#include "edi/ODETLETI.h"
#include "genew/modulo/RegistroFormularios.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"

#include "genew/dialogos/Genemens.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GenemoduHooks.h"
#include "platform/db/ADOConnection.h"

#include <QApplication>
#include <QPointer>

#include <cstdio>

namespace {

class EtiquetasOdette : public Ventas
{
protected:
    void SetUp() override
    {
        Ventas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("ENVASE"), QStringLiteral("LPACKING"), QStringLiteral("CLIEARTI"), QStringLiteral("PARAODET"),
                     QStringLiteral("ODETTE"), QStringLiteral("LOCKTAB")});
        // Kept for the suite's later cases, which find them made.
        GuardarDatos();
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, CodigoProveedor, TipoEtiquetaContenedor, TipoEtiquetaEnvase, "
                                "TipoEtiquetaArticulo) VALUES (5, 'O''Brien', 'PRV-7', 'Odette', 'Odette', 'Odette')"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, MasaNeta, UnidadMedida, Version, CalidadConcertada) VALUES "
                                "('A', 'Tornillo', 0.25, 'UD', 'V2', 'AQP'), ('B', 'Tuerca', 1.5, 'KG', 'V1', 'VSP+AQP')"));
        Ejecutar(QStringLiteral("INSERT INTO PARAODET (IdRegistro, ContadorEtiquetas, DireccionProveedor) VALUES (1, 41, 'Polígono 3')"));
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, Nombre, RazonSocial, Direccion, CodigoPostal, "
                                "Poblacion, Provincia, Pais, CodigoDireccionEnvio, SuPedido) VALUES (70, '2026-03-02', 5, 'O''Brien', "
                                "'O''Brien S.L.', 'Calle 1', '20001', 'Donostia', 'Gipuzkoa', 'España', 4, 'SP-9')"));
        Linea(1, QStringLiteral("A"), 25.5);
        Linea(2, QStringLiteral("B"), 12.5);
        responder = [this](TfGENEMENS &f) {
            const QString r = respuestas.isEmpty() ? QString() : respuestas.takeFirst();
            if (MensajeTipo == QLatin1String("P") && !r.isNull()) f.EditRespuesta->setText(r);
            return int(TfGENEMENS::mrOk);
        };
        NumeroAlbaranListaEmpaque = 70;
        forma = new TfFACTEMPA();
        dialogos.clear();
    }

    void TearDown() override
    {
        delete forma.data();
        NumeroAlbaranListaEmpaque = 0;
        Ventas::TearDown();
    }

    void Linea(int linea, const QString &articulo, double cantidad)
    {
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Descripcion, Cantidad, Importe, CodigoCliente, "
                                "NumeroLote) VALUES (70, %1, '%2', 'Art %2', %3, 100.5, 5, 'L-%1')")
                     .arg(linea)
                     .arg(articulo)
                     .arg(cantidad));
    }
    // A packing row with its weights and label counts (container, package, article).
    void Fila(int linea, int lineaAlbaran, int contenedor, int envase, double cantidad, int etiqC, int etiqE, int etiqA)
    {
        Ejecutar(QStringLiteral("INSERT INTO LPACKING (NumeroAlbaran, Linea, LineaAlbaran, NumeroEnvaseContenedor, NumeroEnvase, Cantidad, "
                                "PesoNeto, PesoBrutoConEnvase, PesoBrutoConContenedor, CantidadEtiqContenedor, CantidadEtiqEnvase, "
                                "CantidadEtiqArticulo) VALUES (70, %1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11)")
                     .arg(linea)
                     .arg(lineaAlbaran)
                     .arg(contenedor)
                     .arg(envase)
                     .arg(cantidad)
                     .arg(cantidad * 0.25 + 0.5)
                     .arg(cantidad * 0.25 + 1.75)
                     .arg(cantidad * 0.25 + 22.5)
                     .arg(etiqC)
                     .arg(etiqE)
                     .arg(etiqA));
    }
    // Runs the level's label button; the run ends with the label listing opened on the labels
    // it wrote, each with its own date.
    void Generar(const QString &nivel, QStringList rango = {QStringLiteral("0"), QStringLiteral("9999")})
    {
        respuestas = rango;
        RegistrarClaseFormulario<TfODETLETI>(QStringLiteral("TfODETLETI"));
        forma->ListarEtiquetas(nivel);
        QPointer<TfODETLETI> listado;
        for (QWidget *w : QApplication::allWidgets())
            if (auto *l = qobject_cast<TfODETLETI *>(w)) listado = l;
        ASSERT_FALSE(listado.isNull()) << dialogos.join(u'\n').toStdString();
        EXPECT_EQ(listado->DesdeCodigo->text(), QStringLiteral("%1").arg(forma->Odette.PrimeraEtiqueta, 8, 10, QLatin1Char('0')));
        EXPECT_EQ(listado->HastaCodigo->text(), QStringLiteral("%1").arg(forma->Odette.UltimaEtiqueta, 8, 10, QLatin1Char('0')));
        EXPECT_EQ(listado->FechaEnvio->currentText(), QStringLiteral("Fecha Etiqueta"));
        EXPECT_TRUE(PresetListadoEtiquetasOdette.DesdeCodigo.isEmpty());
        delete listado.data();
    }
    QStringList Etiquetas(const char *columnas = "CodigoEtiqueta, PesoNeto, PesoBruto, Cantidad, NumeroBultos")
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT %1 FROM ODETTE ORDER BY CodigoEtiqueta").arg(QLatin1String(columnas)));
    }
    QString Contador() { return Valor(QStringLiteral("SELECT ContadorEtiquetas FROM PARAODET")); }

    QPointer<TfFACTEMPA> forma;
    QStringList respuestas;
};

} // namespace

TEST(OpcionesOdette, ReferenciaYLote)
{
    const struct
    {
        const char *cliente, *calidad, *referencia;
    } referencias[] = {{"Con Simbolo VSP", "AQP", "Normal"}, {"Con Simbolo VSP", "VSP", "Con Simbolo VSP"},
                       {"Con Simbolo VSP", "VSP+AQP", "Con Simbolo VSP"}, {"Otra", "VSP", "Normal"}, {"", "VSP", ""}};
    for (const auto &c : referencias)
        EXPECT_EQ(TfFACTEMPA::OpcionReferenciaOdette(QString::fromUtf8(c.cliente), QString::fromUtf8(c.calidad)),
                  QString::fromUtf8(c.referencia))
            << c.cliente << " " << c.calidad;
    const struct
    {
        const char *especificacion, *cliente, *calidad, *lote;
    } lotes[] = {
        {"", "Con Simbolo VSP y AQP", "VSP+AQP", "Con Simbolo VSP"},
        {"", "Con Simbolos VSP y AQP", "VSP+AQP", "Con Simbolos VSP y AQP"},
        {"", "Con Simbolos VSP y AQP", "VSP", "Con Simbolos VSP y AQP"},
        {"", "Con Simbolo VSP y AQP", "AQP", "Con Simbolo AQP"},
        {"", "Con Simbolo AQP", "VSP", "Con Simbolo AQP"},
        {"", "Con Simbolo VSP", "AQP", "Con Simbolo VSP"},
        {"Con Simbolo AQP", "Con Simbolo VSP", "VSP", "Con Simbolo AQP"},
        {"", "", "VSP", ""},
    };
    for (const auto &c : lotes)
        EXPECT_EQ(TfFACTEMPA::OpcionLoteOdette(QString::fromUtf8(c.especificacion), QString::fromUtf8(c.cliente), QString::fromUtf8(c.calidad)),
                  QString::fromUtf8(c.lote))
            << c.especificacion << "|" << c.cliente << "|" << c.calidad;
}

// A package over three rows with two labels: both made at its last row, which alone keeps a
// number (the second); the counter goes on from 41 and is stored as 43.
TEST_F(EtiquetasOdette, EnvaseEnTresFilas)
{
    Fila(1, 1, 1, 1, 4.5, 0, 2, 0);
    Fila(2, 1, 1, 1, 4.5, 0, 2, 0);
    Fila(3, 2, 1, 1, 2.5, 0, 2, 0);
    Fila(4, 2, 1, 2, 12.5, 0, 1, 0);
    Generar(QStringLiteral("Envase"));
    EXPECT_EQ(Etiquetas(), (QStringList{QStringLiteral("00000041|1,125|2,375|2,5|1/2"), QStringLiteral("00000042|1,125|2,375|2,5|1/2"),
                                        QStringLiteral("00000043|3,625|4,875|12,5|2/2")}));
    EXPECT_EQ(Contador(), QStringLiteral("44"));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Linea, NumeroEtiquetaEnvase FROM LPACKING ORDER BY Linea")),
              (QStringList{QStringLiteral("1|"), QStringLiteral("2|"), QStringLiteral("3|00000042"), QStringLiteral("4|00000043")}));
    EXPECT_EQ(forma->Odette.PrimeraEtiqueta, 41);
    EXPECT_EQ(forma->Odette.UltimaEtiqueta, 43);
}

// Container labels written back, then one content label per article and container; the
// listing covers the content labels only.
TEST_F(EtiquetasOdette, ContenedoresYContenido)
{
    Fila(1, 1, 1, 1, 4.5, 1, 0, 0);
    Fila(2, 2, 1, 2, 2.5, 1, 0, 0);
    Fila(3, 1, 2, 3, 12.5, 1, 0, 0);
    Generar(QStringLiteral("Contenedor"));
    EXPECT_EQ(Etiquetas(), (QStringList{QStringLiteral("00000041|0|23,125|0|1/2"), QStringLiteral("00000042|0|25,625|0|2/2"),
                                        QStringLiteral("00000043|1,625|23,625|4,5|1"), QStringLiteral("00000044|3,625|25,625|12,5|1"),
                                        QStringLiteral("00000045|1,125|23,125|2,5|1")}));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Linea, NumeroEtiquetaContenedor FROM LPACKING ORDER BY Linea")),
              (QStringList{QStringLiteral("1|"), QStringLiteral("2|00000041"), QStringLiteral("3|00000042")}));
    EXPECT_EQ(forma->Odette.PrimeraEtiqueta, 43);
    EXPECT_EQ(forma->Odette.UltimaEtiqueta, 45);
    EXPECT_EQ(Contador(), QStringLiteral("46"));
}

// Article labels: one row asking for three, each with quantity 1, the article's net mass and
// the count text "1"; the row keeps the last number.
TEST_F(EtiquetasOdette, ArticulosYRango)
{
    Fila(1, 1, 1, 1, 4.5, 0, 0, 3);
    Fila(2, 2, 1, 1, 2.5, 0, 0, 1);
    // Only note line 1.
    Generar(QStringLiteral("Articulo"), {QStringLiteral("1"), QStringLiteral("1")});
    EXPECT_EQ(Etiquetas(), (QStringList{QStringLiteral("00000041|0,25|0,25|1|1"), QStringLiteral("00000042|0,25|0,25|1|1"),
                                        QStringLiteral("00000043|0,25|0,25|1|1")}));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Linea, NumeroEtiquetaArticulo FROM LPACKING ORDER BY Linea")),
              (QStringList{QStringLiteral("1|43"), QStringLiteral("2|")}));

    // Answers that are not whole numbers: the warning, no label and no listing.
    for (const QStringList &rango : {QStringList{QStringLiteral("1a"), QStringLiteral("9")}, QStringList{QStringLiteral("0"), QStringLiteral("2.5")},
                                     QStringList{QStringLiteral("0'; DELETE FROM ODETTE --"), QStringLiteral("9")}}) {
        respuestas = rango;
        dialogos.clear();
        EXPECT_NO_THROW(forma->ListarEtiquetas(QStringLiteral("Articulo")));
        EXPECT_FALSE(dialogos.isEmpty());
        EXPECT_EQ(Etiquetas().size(), 3);
    }
    EXPECT_EQ(Contador(), QStringLiteral("44"));
}

// The record: consignee, dock, document by the order line's observations, supplier address,
// reference and lot from the customer-article agreement, supplier reference, date and serial number.
TEST_F(EtiquetasOdette, RegistroDeLaEtiqueta)
{
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET OpcMuellePuerta = 'Muelle', OpcNumeroDocumento = 'Numero AVIEXP', OpcPeso = 'KG', "
                            "OpcReferencia = 'Con Simbolo VSP', OpcReferenciaProveedor = 'Ref', IdtReferenciaProveedor = '30S', "
                            "OpcFecha = 'Fecha', OpcNumeroSerie = 'Serie', OpcNumeroLote = 'Con Simbolo VSP y AQP' WHERE Codigo = 5"));
    Ejecutar(QStringLiteral("INSERT INTO CLIEARTI (CodigoCliente, CodigoArticulo, CodigoAlternativo, Descripcion, VersionAlternativa, "
                            "ConfiguracionEDI) VALUES (5, 'B', 'CLI-B', 'Tuerca del cliente', 'VA', 'NumeroLote=Con Simbolo AQP')"));
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDO (NumeroRegistro, Linea, CodigoArticulo, Observaciones) VALUES (9, 3, 'B', 'AV-1 - 2 - 3')"));
    Ejecutar(QStringLiteral("UPDATE LALBARAN SET NumeroRegistro = 9, LineaRegistro = 3 WHERE NumeroAlbaran = 70 AND Linea = 2"));
    Fila(1, 1, 1, 1, 4.5, 0, 1, 0);
    Fila(2, 2, 1, 2, 2.5, 0, 1, 0);
    Generar(QStringLiteral("Envase"));
    const QStringList filas = Etiquetas("CodigoEtiqueta, Receptor, MuellePuerta, NumeroDocumento, DireccionProveedor, OpcPeso, Referencia, "
                                        "OpcReferencia, OpcCantidad, Descripcion, ReferenciaProveedor, IdtReferenciaProveedor, "
                                        "CodigoProveedor, Fecha, ModalidadIngenieria, NumeroSerie, NumeroLote, OpcNumeroLote");
    ASSERT_EQ(filas.size(), 2);
    // Article A (quality AQP) without agreement: reference "Normal", lot by the customer's
    // option; the order line is missing, so the document is note/line.
    EXPECT_EQ(filas[0].section(u'|', 0, 0), QStringLiteral("00000041"));
    EXPECT_EQ(filas[0].section(u'|', 1, 1), QStringLiteral("O'Brien\r\nCalle 1\r\n20001 Donostia Gipuzkoa España"));
    EXPECT_EQ(filas[0].section(u'|', 2, 5), QStringLiteral("4|70/1|Polígono 3|KG"));
    EXPECT_EQ(filas[0].section(u'|', 6, 17),
              QStringLiteral("|Normal|UD|Tornillo|A|30S|PRV-7|02/03/2026|V2|00000041|L-1|Con Simbolo AQP"));
    // Article B with its agreement, whose lot option overrides the customer's.
    EXPECT_EQ(filas[1].section(u'|', 3, 3), QStringLiteral("AV-1 - 2 - 3"));
    EXPECT_EQ(filas[1].section(u'|', 6, 17),
              QStringLiteral("CLI-B|Con Simbolo VSP|KG|Tuerca del cliente|B|30S|PRV-7|02/03/2026|VA|00000042|L-2|Con Simbolo AQP"));
}

// The other workstation of the test below: on a connection of its own it takes the lock of the
// Odette counter, waits for the word, hands out labels up to 59 and lets the lock go.
TEST(OtroPuestoOdette, NumeraBajoElBloqueo)
{
    if (childRole() != "odette-60") GTEST_SKIP() << "runs only as a child of the two-workstation Odette test";
    TrabajarBajoBloqueoComoOtroPuesto(QStringLiteral("Etiquetas Odette"), "NUMERADO", [](TADOConnection &ado) {
        ado.Execute(QStringLiteral("UPDATE PARAODET SET ContadorEtiquetas = 60"));
    });
}

// Two workstations number at once: this one asks for the lock while the other holds it and has
// taken numbers up to 59; once the lock is its own it goes on from 60.
TEST_F(EtiquetasOdette, DosPuestosNoRepitenNumeros)
{
    Fila(1, 1, 1, 1, 4.5, 0, 2, 0);
    ChildProcess otro(QStringLiteral("OtroPuestoOdette.*"),
                      {{"KRM_CHILD_ROLE", "odette-60"},
                       {"KRM_CHILD_CONNECTION", nucleo->ADOConnection->ConnectionString().toUtf8()},
                       {"KRM_CHILD_FOLDER", datos.toUtf8()}});
    ASSERT_TRUE(otro.started());
    ASSERT_EQ(otro.waitFor("BLOQUEADO"), QByteArray("si"));
    GenemoduHooks &hooks = HooksGenemodu();
    const auto conexion = hooks.conexionADO;
    ASSERT_TRUE(conexion);
    bool avisado = false;
    hooks.conexionADO = [&]() {
        if (!avisado) otro.release();
        avisado = true;
        return conexion();
    };
    Generar(QStringLiteral("Envase"));
    hooks.conexionADO = conexion;
    EXPECT_TRUE(avisado);
    EXPECT_EQ(Etiquetas("CodigoEtiqueta"), (QStringList{QStringLiteral("00000060"), QStringLiteral("00000061")}));
    EXPECT_EQ(Contador(), QStringLiteral("62"));
    EXPECT_EQ(otro.waitFor("NUMERADO"), QByteArray("si"));
    EXPECT_EQ(otro.finish(), 0);
}

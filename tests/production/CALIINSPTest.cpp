// The inspection entry: a new report's number and defaults, its lines from the control plan,
// the quantity and data proposed by its document, the document that cannot change, the mean
// value against its tolerance, posting a report when its last pending line is decided,
// deleting a report in one unit of work (refused while a resolved non-conformity report
// needs a right the user lacks) and a number taken by another workstation meanwhile; on the
// embedded engine and on a PostgreSQL site (under scripts/pg_cluster; without a cluster those
// runs skip themselves).
#include "OrdenFabricacionPrueba.h"

#include "../genew/SitioPostgreSQLPrueba.h"
#include "tests/platform/server/TestSites.h"

#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genemens.h"
#include "genew/modulo/GeneinicValores.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "genew/modulo/RegistroFormularios.h"
#include "platform/db/ClientDataSet.h"
#include "production/CALICINC.h"
#include "production/CALIINSP.h"
#include "production/CALINCON.h"

#include <QApplication>
#include <QCheckBox>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

class EntradaInspecciones : public OrdenFabricacion, public ::testing::WithParamInterface<Engine>
{
protected:
    void SetUp() override
    {
        if (GetParam() == Engine::Postgres) {
            if (!clusterAvailable()) GTEST_SKIP() << "no PostgreSQL cluster (run under scripts/pg_cluster)";
            sitio = std::make_unique<TestSite>(Engine::Postgres);
        }
        iniciado = true;
        OrdenFabricacion::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablasEmpresa({QStringLiteral("LGCNTROL"), QStringLiteral("DEMERITO"), QStringLiteral("OPERARIO"), QStringLiteral("NOCONFM"),
                            QStringLiteral("ARTICULO"), QStringLiteral("RESPDOC"), QStringLiteral("PROVEEDR")});
        if (HasFatalFailure()) return;
        Ejecutar(QStringLiteral("DELETE FROM INSPECC"));
        Ejecutar(QStringLiteral("DELETE FROM LINSPECC"));
        Ejecutar(QStringLiteral("INSERT INTO OPERARIO (Codigo, Nombre) VALUES (1, 'Ana O''Neil')"));
        Ejecutar(QStringLiteral("INSERT INTO GCNTROL (Codigo, Descripcion, NivelModificacion, Modalidad, PiezasContables) VALUES "
                                "('G', 'Patas', 'B', 'Normal', 'NO')"));
        Ejecutar(QStringLiteral("INSERT INTO LGCNTROL (Codigo, Linea, Descripcion, Especificacion) VALUES ('G', 10, 'Longitud', "
                                "'10...20'), ('G', 20, 'Rosca', ''), ('G', 30, 'Color', '')"));
        Ejecutar(QStringLiteral("INSERT INTO ENTRADA (NumeroRegistro, CodigoProveedor, Fecha) VALUES (8841, 7, '2025-04-30')"));
        Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, CodigoArticulo, Cantidad) VALUES (8841, 2, 'TORN', 12.5)"));
        ModuloDatos->GrabarConfiguracionUsuario(CodigoUsuarioActual, QStringLiteral("ProcesosNoAutorizados"), QString());
        responder = [this](TfGENEMENS &) {
            const bool pregunta = MensajeTipo == QLatin1String("C") || MensajeTipo == QLatin1String("P");
            const QString r = !pregunta || respuestas.isEmpty() ? QString() : respuestas.takeFirst();
            if (MensajeTipo == QLatin1String("P")) MensajeRespuesta = r;
            if (MensajeTipo == QLatin1String("C")) return int(r == QLatin1String("SI") ? TfGENEMENS::mrYes : TfGENEMENS::mrNo);
            return int(TfGENEMENS::mrOk);
        };
        dialogos.clear();
    }

    void TearDown() override
    {
        if (!iniciado) return;
        delete forma.data();
        OrdenFabricacion::TearDown();
    }

    TfCALIINSP &Abrir()
    {
        delete forma.data();
        forma = new TfCALIINSP(QCoreApplication::instance());
        dialogos.clear();
        return *forma;
    }

    QString Campo(const char *nombre) { return forma->Table1->FieldByName(QString::fromLatin1(nombre))->AsString(); }
    void Poner(const char *nombre, const QString &valor) { forma->Table1->FieldByName(QString::fromLatin1(nombre))->SetAsString(valor); }
    QString Lineas(int informe)
    {
        return PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM LINSPECC WHERE NumeroInforme = %1").arg(informe));
    }
    // A new report of the document with plan G, saved.
    void Nuevo(const QString &documento)
    {
        forma->AgregarClick(nullptr);
        Poner("NumeroDocumento", documento);
        Poner("CodigoGama", QStringLiteral("G"));
        Poner("CodigoOperario", QStringLiteral("1"));
        forma->GrabarDatos(forma->Table1);
    }
    void EstadoLinea(int linea, const QString &estado)
    {
        ASSERT_TRUE(forma->Table2->Locate(QStringLiteral("Linea"), Variant(linea)));
        forma->Table2->Edit();
        forma->Table2->FieldByName(QStringLiteral("Estado"))->SetAsString(estado);
        forma->GrabarDatos(forma->Table2);
    }

    QPointer<TfCALIINSP> forma;
    QStringList respuestas;
    void PrepararConfiguracion(const QString &archivoINI) override
    {
        if (sitio) EscribirSitioPostgreSQL(archivoINI, sitio->database());
    }

    std::unique_ptr<TestSite> sitio;
    bool iniciado = false;
};

INSTANTIATE_TEST_SUITE_P(Motores, EntradaInspecciones, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

TEST_P(EntradaInspecciones, UnInformeNuevoTomaSusValoresYLasLineasDeSuGama)
{
    TfCALIINSP &f = Abrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Introducción de Inspecciones"));
    f.AgregarClick(nullptr);
    EXPECT_EQ(Campo("NumeroInforme") + u'|' + Campo("PiezasContables") + u'|' + Campo("GradoAvance") + u'|' + Campo("Estado"),
              QStringLiteral("1|SI|3|Pendiente"));
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("Fecha"))->AsDateTime(), Date());
    f.pbCancelarClick(nullptr);

    Nuevo(QStringLiteral("8841/2"));
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT NumeroInforme, CodigoCuenta, CodigoArticulo FROM INSPECC")),
              QStringLiteral("1|7|TORN"));
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM LINSPECC WHERE NumeroInforme = 1 AND Estado = 'Pendiente' AND "
                                                "Linea = LineaGamaControl AND Linea IN (10, 20, 30)")),
              QStringLiteral("3"));
}

TEST_P(EntradaInspecciones, ElDocumentoProponeLaCantidadYSusDatos)
{
    Ejecutar(QStringLiteral("INSERT INTO ORDEN (Numero, CodigoArticulo, Cantidad, Situacion) VALUES (1520, 'MESA', 100, 'Abierta')"));
    Ejecutar(QStringLiteral("INSERT INTO OORDEN (NumeroOrden, NumeroSecuencia, CodigoComponente, NumeroOperacion, Cantidad, "
                            "TipoOperacion) VALUES (1520, 30, 'MESA', 1, 100, 'Interna')"));
    Informe parte;
    parte.secuencia = 30;
    parte.componente = "MESA";
    parte.terminada = 40;
    parte.parte = 9;
    Parte(parte, 1520);
    TfCALIINSP &f = Abrir();
    f.AgregarClick(nullptr);
    Poner("NumeroDocumento", QStringLiteral("OF:1520/30"));
    EXPECT_TRUE(f.ValidacionCamposOK(f.EditNumeroDocumento));
    EXPECT_DOUBLE_EQ(f.Table1->FieldByName(QStringLiteral("Cantidad"))->AsFloat(), 60);

    Poner("NumeroDocumento", QStringLiteral("8841"));
    EXPECT_TRUE(f.ValidacionCamposOK(f.EditNumeroDocumento));
    EXPECT_EQ(Campo("CodigoCuenta") + u'|' + Campo("CodigoArticulo"), QStringLiteral("7|"));

    const struct
    {
        const char *documento, *aviso;
    } malos[] = {{"OF:99/1", "¡No existe la Orden de Fabricación!"},
                 {"OF:1520/35", "¡No existe la Secuencia de la Orden de Fabricación!"},
                 {"8841/9", "¡No existe la Linea del Registro de Entrada!"},
                 {"88a1/2", "¡No existe la Linea del Registro de Entrada!"},
                 {"PP:7/1", "¡No existe la Linea del Pedido de Compras!"}};
    for (const auto &m : malos) {
        dialogos.clear();
        Poner("NumeroDocumento", QString::fromLatin1(m.documento));
        EXPECT_FALSE(f.ValidacionCamposOK(f.EditNumeroDocumento)) << m.documento;
        EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|") + QString::fromUtf8(m.aviso)});
    }
    f.pbCancelarClick(nullptr);
}

TEST_P(EntradaInspecciones, ElDocumentoNoCambiaYElValorMedioSeAvisaPeroSeGraba)
{
    TfCALIINSP &f = Abrir();
    Nuevo(QStringLiteral("8841/2"));
    f.Table1->Edit();
    Poner("NumeroDocumento", QStringLiteral("8841"));
    dialogos.clear();
    f.GrabarDatos(f.Table1);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral(
                            "A|¡El Número de Documento no se puede cambiar!. Debe eliminar el registro y crear uno nuevo.")});
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT NumeroDocumento FROM INSPECC")), QStringLiteral("8841/2"));

    ASSERT_TRUE(f.Table2->Locate(QStringLiteral("Linea"), Variant(10)));
    f.Table2->Edit();
    f.Table2->FieldByName(QStringLiteral("ValorMedio"))->SetAsString(QStringLiteral("25"));
    dialogos.clear();
    f.GrabarDatos(f.Table2);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡El Valor Medio no cumple con el rango de valores de las especificaciones!")});
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT ValorMedio FROM LINSPECC WHERE Linea = 10")), QStringLiteral("25"));
}

TEST_P(EntradaInspecciones, LaUltimaLineaPendienteDecideYPostea)
{
    Ejecutar(QStringLiteral("INSERT INTO PARACALI (IdRegistro, GenerarInformesNC) VALUES (1, 'SI')"));
    Abrir();
    Nuevo(QStringLiteral("8841/2"));
    EstadoLinea(10, QStringLiteral("Aceptado"));
    EstadoLinea(20, QStringLiteral("Aceptado"));
    dialogos.clear();
    respuestas = {QStringLiteral("NO")};
    EstadoLinea(30, QStringLiteral("No Aceptado"));
    EXPECT_TRUE(dialogos.contains(QStringLiteral("C|¿Desea generar un Informe de No Conformidad de la inspección?")))
        << dialogos.join(u'\n').toStdString();
    EXPECT_NE(PrimeraFilaEmpresa(QStringLiteral("SELECT Estado FROM INSPECC")), QStringLiteral("Pendiente"));

    dialogos.clear();
    EstadoLinea(30, QStringLiteral("Aceptado"));
    EXPECT_FALSE(dialogos.contains(QStringLiteral("C|¿Desea generar un Informe de No Conformidad de la inspección?")));
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT Estado FROM INSPECC")), QStringLiteral("Terminado"));
}

TEST_P(EntradaInspecciones, EliminarUnInformeDeEntradaPreguntaYNoDejaNadaAMedias)
{
    TfCALIINSP &f = Abrir();
    Nuevo(QStringLiteral("8841/2"));
    Ejecutar(QStringLiteral("INSERT INTO NOCONFM (NumeroInforme, NumeroDocumento, Situacion) VALUES (40, 'II:1', 'No Resuelto')"));
    // "NO" to the receipt's question leaves it.
    respuestas = {QStringLiteral("SI"), QStringLiteral("NO")};
    f.Eliminar1Click(nullptr);
    EXPECT_TRUE(dialogos.contains(QStringLiteral("C|El informe de inspección afecta a un registro de entrada. Es posible que tenga "
                                                 "que revisarlo posteriormente. ¿Desea continuar?")));
    EXPECT_EQ(Lineas(1), QStringLiteral("3"));

    // A failure of the header's deletion takes back its lines and non-conformity reports.
    const auto antes = f.Table1->BeforeDelete;
    f.Table1->BeforeDelete = [antes](TDataSet *d) {
        antes(d);
        throw EDatabaseError(QStringLiteral("fallo forzado"));
    };
    respuestas = {QStringLiteral("SI"), QStringLiteral("SI")};
    f.Eliminar1Click(nullptr);
    f.Table1->BeforeDelete = antes;
    EXPECT_EQ(Lineas(1), QStringLiteral("3"));
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM NOCONFM")), QStringLiteral("1"));
    EXPECT_FALSE(TransaccionEnCurso);

    // Without the right, a resolved non-conformity report keeps the inspection.
    Ejecutar(QStringLiteral("UPDATE NOCONFM SET Situacion = 'Resuelto'"));
    ModuloDatos->GrabarConfiguracionUsuario(CodigoUsuarioActual, QStringLiteral("ProcesosNoAutorizados"), TfCALINCON::ProcesoRevocar());
    dialogos.clear();
    respuestas = {QStringLiteral("SI"), QStringLiteral("SI")};
    f.Eliminar1Click(nullptr);
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|No es posible eliminar el Informe de No Conformidad Nº: 40 por estar resuelto.")))
        << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Lineas(1), QStringLiteral("3"));

    // With it, everything goes.
    ModuloDatos->GrabarConfiguracionUsuario(CodigoUsuarioActual, QStringLiteral("ProcesosNoAutorizados"), QString());
    respuestas = {QStringLiteral("SI"), QStringLiteral("SI")};
    f.Eliminar1Click(nullptr);
    EXPECT_EQ(Lineas(1), QStringLiteral("0"));
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM INSPECC")) + u'|'
                  + PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM NOCONFM")),
              QStringLiteral("0|0"));
    EXPECT_FALSE(TransaccionEnCurso);
}

TEST_P(EntradaInspecciones, DentroDeUnaUnidadDeTrabajoAbiertaLasLineasVanConElInforme)
{
    TfCALIINSP &f = Abrir();
    Nuevo(QStringLiteral("OF:55/20"));
    ASSERT_EQ(Lineas(1), QStringLiteral("3"));
    ASSERT_TRUE(nucleo->IniciarTransaccion());
    respuestas = {QStringLiteral("SI")};
    f.Eliminar1Click(nullptr);
    EXPECT_EQ(Lineas(1) + u'|' + PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM INSPECC")), QStringLiteral("0|0"));
    // The caller's unit of work decides: rolled back, the report comes back with its lines.
    nucleo->FinalizarTransaccionSinCambiosSinConfirmar();
    EXPECT_EQ(Lineas(1) + u'|' + PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM INSPECC")), QStringLiteral("3|1"));
}

TEST_P(EntradaInspecciones, UnNumeroTomadoEntretantoPasaAlSiguienteConSusLineas)
{
    Ejecutar(QStringLiteral("INSERT INTO INSPECC (NumeroInforme, NumeroDocumento) VALUES (30, '8841')"));
    TfCALIINSP &f = Abrir();
    f.AgregarClick(nullptr);
    EXPECT_EQ(Campo("NumeroInforme"), QStringLiteral("31"));
    Poner("NumeroDocumento", QStringLiteral("8841/2"));
    Poner("CodigoGama", QStringLiteral("G"));
    Poner("CodigoOperario", QStringLiteral("1"));
    // Another workstation saves report 31 meanwhile.
    Ejecutar(QStringLiteral("INSERT INTO INSPECC (NumeroInforme, NumeroDocumento) VALUES (31, '8841')"));
    f.GrabarDatos(f.Table1);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|El Numero Informe ha sido reasignado con el número 32")});
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT NumeroDocumento FROM INSPECC WHERE NumeroInforme = 32")), QStringLiteral("8841/2"));
    EXPECT_EQ(Lineas(32), QStringLiteral("3"));
    EXPECT_EQ(Lineas(31), QStringLiteral("0"));
}

// A report of an article with non-conformity reports offers them: the query opens on that
// article's reports, resolved or not, of every type.
TEST_P(EntradaInspecciones, LasNoConformidadesDelArticuloSeConsultanFiltradas)
{
    RegistrarClaseFormulario<TfCALICINC>(QStringLiteral("TfCALICINC"));
    Ejecutar(QStringLiteral("INSERT INTO NOCONFM (NumeroInforme, Fecha, Origen, NumeroDocumento, CodigoCuenta, CodigoArticulo, Cantidad, "
                            "TipoNC, Situacion) VALUES (57, '2025-05-03', 'Proveedor', 'RE:8841/2', 7, 'TORN', 12.5, 'Inutilidad', "
                            "'No Resuelto'), (58, '2025-06-10', 'Proveedor', 'RE:8841/2', 7, 'TORN', 2.5, 'Retenida', 'Resuelto'), "
                            "(59, '2025-06-11', 'Proveedor', 'RE:9/1', 7, 'O''TRO', 0.5, 'Normal', 'No Resuelto')"));
    Abrir();
    respuestas = {QStringLiteral("SI")};
    Nuevo(QStringLiteral("8841/2"));
    EXPECT_TRUE(dialogos.contains(QStringLiteral("C|¡El Artículo TORN tiene No Conformidades! ¿Desea Consultarlas?")))
        << dialogos.join(u'\n').toStdString();
    QList<QPointer<TfCALICINC>> consultas;
    for (QWidget *w : QApplication::allWidgets())
        if (auto *c = qobject_cast<TfCALICINC *>(w)) consultas << c;
    ASSERT_EQ(consultas.size(), 1);
    TfCALICINC *c = consultas.first();
    EXPECT_EQ(c->ClientDataSet1->Filter(), QStringLiteral("CodigoArticulo = 'TORN'"));
    EXPECT_TRUE(c->ClientDataSet1->Filtered());
    EXPECT_TRUE(c->Resueltos->isChecked());
    QStringList numeros;
    for (c->ClientDataSet1->First(); !c->ClientDataSet1->Eof(); c->ClientDataSet1->Next())
        numeros << c->ClientDataSet1->FieldByName(QStringLiteral("NumeroInforme"))->AsString();
    EXPECT_EQ(numeros, (QStringList{QStringLiteral("57"), QStringLiteral("58")}));
    for (const auto &consulta : consultas) delete consulta.data();
}

} // namespace

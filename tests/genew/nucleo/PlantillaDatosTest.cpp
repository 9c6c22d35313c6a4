// The company data a suite's first case makes and its later cases copy: every case starts
// from a clean data folder of its own, with the tables the fixture made, none of the rows
// another case wrote, and the current user a start on empty tables gives.
#include "../EmpresaActivaPrueba.h"

#include <QTemporaryDir>

namespace {

class DatosDeCadaCaso : public EmpresaActiva
{
protected:
    void SetUp() override
    {
        EmpresaActiva::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        TKRMTable monedas;
        monedas.SetTableName(QStringLiteral("MONEDA"));
        ASSERT_TRUE(nucleo->AperturaTablaOK(&monedas));
        GuardarDatos();
    }

    // What every case finds, whichever ran before it; then it writes what no other may see.
    void ComprobarYEscribir()
    {
        EXPECT_EQ(CodigoUsuarioActual, 1);
        EXPECT_FALSE(Carpetas().contains(datos)) << datos.toStdString();
        Carpetas() << datos;
        EXPECT_TRUE(Existe(nucleo->Database, QStringLiteral("MONEDA")));
        EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM MONEDA")), QStringList{QStringLiteral("0")});
        EXPECT_EQ(Filas(nucleo->DatabaseGeneral, QStringLiteral("SELECT Codigo FROM USUARIO ORDER BY Codigo")),
                  QStringList{QStringLiteral("1")});
        EXPECT_EQ(Filas(nucleo->DatabaseGeneral, QStringLiteral("SELECT Codigo FROM EMPRESA")), QStringList{QStringLiteral("1")});
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Decimales, Cambio) VALUES (1, 'Euro', 2, 1.25)"));
        nucleo->DatabaseGeneral->Execute(QStringLiteral("INSERT INTO USUARIO (Codigo, Nombre) VALUES (9, 'Ventas')"));
        EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Codigo FROM MONEDA")), QStringList{QStringLiteral("1")});
    }

    static QStringList &Carpetas()
    {
        static QStringList carpetas;
        return carpetas;
    }
};

TEST_F(DatosDeCadaCaso, PrimerCaso) { ComprobarYEscribir(); }
TEST_F(DatosDeCadaCaso, SegundoCaso) { ComprobarYEscribir(); }
TEST_F(DatosDeCadaCaso, TercerCaso) { ComprobarYEscribir(); }

// The kept copy goes only into a folder without databases, and gives back the values kept
// with it.
TEST(PlantillasDatos, SeCopiaSoloEnUnaCarpetaSinBasesDeDatos)
{
    QTemporaryDir origen, vacia, ocupada;
    ASSERT_TRUE(origen.isValid() && vacia.isValid() && ocupada.isValid());
    server::Server::open(origen.path())->createDatabase(QStringLiteral("EMP1"));
    // A key of this run alone: the store lasts as long as the process.
    const QString clave = QStringLiteral("PlantillasDatos|") + origen.path();
    QVariantHash valores;
    EXPECT_FALSE(PlantillasDatos::Copiar(clave, vacia.path(), valores));
    PlantillasDatos::Guardar(clave, origen.path(), {{QStringLiteral("CodigoUsuarioActual"), 7}});

    ASSERT_TRUE(PlantillasDatos::Copiar(clave, vacia.path(), valores));
    EXPECT_EQ(valores.value(QStringLiteral("CodigoUsuarioActual")).toInt(), 7);
    EXPECT_TRUE(server::Server::open(vacia.path())->databaseExists(QStringLiteral("EMP1")));

    server::Server::open(ocupada.path());
    valores.clear();
    EXPECT_FALSE(PlantillasDatos::Copiar(clave, ocupada.path(), valores));
    EXPECT_TRUE(valores.isEmpty());
    EXPECT_FALSE(server::Server::open(ocupada.path())->databaseExists(QStringLiteral("EMP1")));
}

} // namespace

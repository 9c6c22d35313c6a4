// The request entry's exchange text file "SOLICTD.TXT": requests with their lines written and
// read back into a company without requests.
#include "OPROSOLIPrueba.h"

#include "platform/rtl/Cp1252.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/SpeedButton.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Both file dialogs are answered by handlers that note the name the form proposed and then choose
// the same path in a temporary folder, so the import reads exactly what the export wrote.
class IntercambioSolicitudes : public FormularioSolicitudes
{
protected:
    void SetUp() override
    {
        FormularioSolicitudes::SetUp();
        // A skip or a fatal failure in the base only returns from the base's own SetUp, so it has
        // to be looked for again here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('TORNILLO', 'Tornillo')"));
        archivo = dir.filePath(QStringLiteral("elegido.txt"));
        // AlEjecutar() is reached through the class and not through one dialog, so the handler
        // would outlive the fixture whose `this` it captures; TearDown clears it for that reason.
        TSaveDialog::AlEjecutar() = [this](TSaveDialog &d) {
            propuestos << d.FileName();
            d.SetFileName(archivo);
            return true;
        };
        TOpenDialog::AlEjecutar() = [this](TOpenDialog &d) {
            propuestos << d.FileName();
            d.SetFileName(archivo);
            return true;
        };
    }
    void TearDown() override
    {
        TOpenDialog::AlEjecutar() = nullptr;
        TSaveDialog::AlEjecutar() = nullptr;
        FormularioSolicitudes::TearDown();
    }
    // The dialogs shown, without their kinds.
    QStringList Textos() const
    {
        // Cuts at the first bar only: "C|¿Desea...?" gives the question, and a later bar in the
        // text would stay.
        QStringList t;
        for (const QString &d : dialogos) t << d.section(u'|', 1);
        return t;
    }
    QString Tabla(const char *sql) { return Filas(nucleo->Database, QString::fromLatin1(sql)).join(u'\n'); }

    QTemporaryDir dir;
    QString archivo;
    QStringList propuestos;
};

} // namespace

TEST_F(IntercambioSolicitudes, ExportadasEImportadasEnUnaEmpresaSinSolicitudesVuelvenConSusLineas)
{
    Solicitud(20);
    Linea(20, 1, QStringLiteral("Pendiente"), 3);
    Linea(20, 2, QStringLiteral("Cursada"), 1.5);
    // The header has supplier 8 while Linea() writes 7 in its line, so the comparison would show
    // an import that filled the line's supplier from the header.
    Solicitud(21, QStringLiteral("Pendiente"), 8);
    Linea(21, 1, QStringLiteral("Pendiente"), 2);
    const char *cabeceras = "SELECT NumeroSolicitud, Fecha, CodigoProveedor, NuestraReferencia, EstadoGlobal FROM SOLICTD "
                            "ORDER BY NumeroSolicitud";
    const char *lineas = "SELECT NumeroSolicitud, Linea, CodigoArticulo, Cantidad, Estado, CodigoProveedor, NuestraReferencia "
                         "FROM LSOLICTD ORDER BY NumeroSolicitud, Linea";
    const QString antesCabeceras = Tabla(cabeceras), antesLineas = Tabla(lineas);
    // Two line breaks mean three rows; this keeps the final comparison from passing on empty
    // texts.
    ASSERT_EQ(antesLineas.count(u'\n'), 2);

    // The second pass exports what the first one imported, so both formats must restore the rows
    // in full.
    for (const char *definicion : {"NO", "SI"}) {
        SCOPED_TRACE(definicion);
        propuestos.clear();
        TfOPROSOLI &f = Abrir();
        respuestas = {QString::fromLatin1(definicion)};
        f.pbExportar->Click();
        EXPECT_EQ(Textos(), QStringList{QStringLiteral("¿Desea incluir la definición del formato de los campos?")});
        QFile fichero(archivo);
        ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
        const QStringList filas = Cp1252::decode(fichero.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // Two requests, three lines, and the two definition lines when asked for.
        EXPECT_EQ(filas.size(), QLatin1String(definicion) == QLatin1String("SI") ? 7 : 5);
        // Abrir() overwrites `forma`, and the form's parent is the application, so a form not
        // deleted here would stay open beside the next one.
        delete forma.data();

        Ejecutar(QStringLiteral("DELETE FROM LSOLICTD"));
        Ejecutar(QStringLiteral("DELETE FROM SOLICTD"));
        TfOPROSOLI &g = Abrir();
        respuestas = {QStringLiteral("SI")};
        g.pbImportar->Click();
        EXPECT_EQ(Textos(), QStringList{QStringLiteral("¿Realmente desea importar registros desde un fichero de texto (ASCII)?")});
        EXPECT_FALSE(g.EsImportacionDatos);
        // One name from the export and one from the import of this pass.
        EXPECT_EQ(propuestos, (QStringList{QStringLiteral("SOLICTD.TXT"), QStringLiteral("SOLICTD.TXT")}));
        EXPECT_EQ(Tabla(cabeceras), antesCabeceras);
        EXPECT_EQ(Tabla(lineas), antesLineas);
        delete forma.data();
    }
}

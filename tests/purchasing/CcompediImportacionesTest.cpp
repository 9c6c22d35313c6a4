// Imports into a purchase order and the order text file: the file's layout and its reading
// back, damaged files, the numbering of a new order by series, the units of work orders that
// are offered, and the lines a customer-order line gives.
#include "FormulariosComprasPrueba.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/nucleo/GeneinicDialogos.h"
#include "platform/db/Field.h"
#include "platform/rtl/Cp1252.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/SpeedButton.h"
#include "purchasing/Ccompedi.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

namespace {

class ImportacionesPedido : public FormulariosCompras
{
protected:
    void SetUp() override
    {
        FormulariosCompras::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (Valor(QStringLiteral("SELECT COUNT(*) FROM PARAGENE")) == QLatin1String("0"))
            Ejecutar(QStringLiteral("INSERT INTO PARAGENE (IdRegistro) VALUES (1)"));
        Ejecutar(QStringLiteral("UPDATE PARAGENE SET CaracterSeparadorASCII = ';', CaracterSeparadorCRLF = '~'"));
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
        Ejecutar(QStringLiteral("UPDATE PARACCOM SET SituacionPedido = 'Pendiente', TipoPedido = 'Normal', SeriesPedidosC = 'NO'"));
        TModuloDatos::RefrescarTabla(MDCompras->Parametros);
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (7, 'Peña Hermanos')"));
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (8, 'Otro')"));
        TModuloDatos::VisorDetalle() = [this](const QString &titulo, const QString &texto) { vistos << titulo + u'|' + texto; };
        archivo = dir.filePath(QStringLiteral("PEDIDOSC.TXT"));
        TSaveDialog::AlEjecutar() = [this](TSaveDialog &d) {
            titulosDialogo << d.Title() + u'|' + d.Filter();
            d.SetFileName(archivo);
            return true;
        };
        TOpenDialog::AlEjecutar() = [this](TOpenDialog &d) {
            d.SetFileName(archivo);
            return true;
        };
        dialogos.clear();
    }
    void TearDown() override
    {
        TModuloDatos::VisorDetalle() = nullptr;
        TOpenDialog::AlEjecutar() = nullptr;
        TSaveDialog::AlEjecutar() = nullptr;
        delete forma.data();
        FormulariosCompras::TearDown();
    }

    TfCCOMPEDI &Abrir()
    {
        delete forma.data();
        forma = new TfCCOMPEDI(QCoreApplication::instance());
        dialogos.clear();
        return *forma;
    }
    void Pedidos()
    {
        Ejecutar(QStringLiteral("INSERT INTO PEDIDOC (NumeroPedido, Fecha, CodigoProveedor, Nombre, Estado, TipoPedido, Observaciones, "
                                "Cambio) VALUES (12, '2026-01-10', 7, 'Peña Hermanos', 'Pendiente', 'Normal', 'Dos' + CHAR(13) + "
                                "CHAR(10) + 'líneas', 1.5)"));
        Ejecutar(QStringLiteral("INSERT INTO PEDIDOC (NumeroPedido, Fecha, CodigoProveedor, Nombre, Estado, TipoPedido) "
                                "VALUES (13, '2026-01-11', 8, 'Otro', 'Pendiente', 'Urgente')"));
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, Fecha, CodigoProveedor, CodigoArticulo, Descripcion, "
                                "Cantidad, Precio, Importe, Estado) VALUES "
                                "(12, 1, '2026-01-10', 7, 'A1', 'Tornillo', 2.5, 10, 25, 'Pendiente'), "
                                "(12, 2, '2026-01-10', 7, 'A2', 'Tuerca', 4, 1, 4, 'Pendiente'), "
                                "(13, 1, '2026-01-11', 8, 'B1', 'Arandela', 1, 3, 3, 'Pendiente')"));
    }
    QString Contenido() const
    {
        QFile f(archivo);
        return f.open(QIODevice::ReadOnly) ? Cp1252::decode(f.readAll()) : QString();
    }
    void EscribirArchivo(const QString &texto)
    {
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(Cp1252::encode(texto));
    }
    QString Tabla(const char *sql) { return Filas(nucleo->Database, QString::fromLatin1(sql)).join(u'\n'); }

    QTemporaryDir dir;
    QString archivo;
    QStringList vistos, titulosDialogo;
    QPointer<TfCCOMPEDI> forma;
};

} // namespace

TEST_F(ImportacionesPedido, ExportarYVolverAImportarReproduceLosPedidos)
{
    Pedidos();
    const char *cabeceras = "SELECT NumeroPedido, Fecha, CodigoProveedor, Nombre, Estado, TipoPedido, Observaciones, Cambio "
                            "FROM PEDIDOC ORDER BY NumeroPedido";
    const char *lineas = "SELECT NumeroPedido, Linea, CodigoArticulo, Descripcion, Cantidad, Precio, Importe, Estado "
                         "FROM LPEDIDOC ORDER BY NumeroPedido, Linea";
    const QString antesCabeceras = Tabla(cabeceras), antesLineas = Tabla(lineas);
    TfCCOMPEDI &f = Abrir();
    respuestas = {QStringLiteral("NO")}; // no definition lines
    f.pbExportar->Click();
    EXPECT_TRUE(Textos() == QStringList{QStringLiteral("¿Desea incluir la definición del formato de los campos?")})
        << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(titulosDialogo,
              QStringList{QStringLiteral("Introducir el Nombre del Fichero de Texto|Archivos de Texto (*.TXT)|*.TXT|Todos los "
                                         "Archivos (*.*)|*.*")});
    // Windows-1252, CR LF, the parameters' separators, a header's second item "0".
    QFile bruto(archivo);
    ASSERT_TRUE(bruto.open(QIODevice::ReadOnly));
    const QByteArray bytes = bruto.readAll();
    EXPECT_TRUE(bytes.contains("Pe\xf1" "a Hermanos;")) << bytes.left(200).toStdString();
    const QStringList filas = Contenido().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(filas.size(), 5) << Contenido().toStdString();
    EXPECT_TRUE(filas[0].startsWith(QStringLiteral("12;0;"))) << filas[0].toStdString();
    EXPECT_TRUE(filas[0].contains(QStringLiteral(";Dos~líneas;"))) << filas[0].toStdString();
    EXPECT_TRUE(filas[1].startsWith(QStringLiteral("12;1;"))) << filas[1].toStdString();
    EXPECT_TRUE(filas[2].startsWith(QStringLiteral("12;2;")));
    EXPECT_TRUE(filas[3].startsWith(QStringLiteral("13;0;")));
    EXPECT_TRUE(filas[4].startsWith(QStringLiteral("13;1;")));
    for (const QString &fila : filas) EXPECT_TRUE(fila.endsWith(u';')) << fila.toStdString();

    // Read back into an empty company: the same orders under their own numbers.
    delete forma.data();
    Ejecutar(QStringLiteral("DELETE FROM LPEDIDOC"));
    Ejecutar(QStringLiteral("DELETE FROM PEDIDOC"));
    TfCCOMPEDI &g = Abrir();
    respuestas = {QStringLiteral("SI")};
    g.pbImportar->Click();
    EXPECT_FALSE(g.EsImportacionDatos);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¿Realmente desea importar registros desde un fichero de texto (ASCII)?")});
    EXPECT_EQ(Tabla(cabeceras), antesCabeceras);
    EXPECT_EQ(Tabla(lineas), antesLineas);
}

TEST_F(ImportacionesPedido, LasFilasQueNoSePuedenGrabarSeListan)
{
    // Wrong separator, a missing and an extra column, a value longer than its field, a number
    // that is none, and SQL in a value: each row is refused or stored as plain data.
    Pedidos();
    TfCCOMPEDI &f = Abrir();
    respuestas = {QStringLiteral("NO")};
    f.pbExportar->Click();
    QStringList filas = Contenido().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(filas.size(), 5);
    const QString cab12 = filas[0];
    delete forma.data();
    Ejecutar(QStringLiteral("DELETE FROM LPEDIDOC"));
    Ejecutar(QStringLiteral("DELETE FROM PEDIDOC"));
    QString nombreLargo = cab12;
    nombreLargo.replace(QStringLiteral("Peña Hermanos"), QString(60, u'x'));
    QString inyeccion = cab12;
    inyeccion.replace(QStringLiteral("12;0;"), QStringLiteral("14;0;"));
    inyeccion.replace(QStringLiteral("Peña Hermanos"), QStringLiteral("x' OR 1=1) DELETE FROM PROVEEDR --"));
    QString conComas = cab12;
    conComas.replace(u';', u',');
    QString numero = cab12;
    numero.replace(QStringLiteral("12;0;"), QStringLiteral("abc;0;"));
    EscribirArchivo(conComas + QStringLiteral("\r\n") + cab12.chopped(2) + QStringLiteral("\r\n") + cab12 + QStringLiteral("x;\r\n")
                    + nombreLargo + QStringLiteral("\r\n") + numero + QStringLiteral("\r\n") + inyeccion + QStringLiteral("\r\n")
                    );
    TfCCOMPEDI &g = Abrir();
    respuestas = {QStringLiteral("SI"), QStringLiteral("SI"), QStringLiteral("SI")};
    g.pbImportar->Click();
    const QStringList t = Textos();
    ASSERT_EQ(t.size(), 3) << t.join(u'\n').toStdString();
    // The row with commas has no "0" after its key: it is read as a line.
    EXPECT_TRUE(t[1].startsWith(QStringLiteral("¡Imposible grabar el registro/línea "))) << t[1].toStdString();
    EXPECT_TRUE(t[1].endsWith(QStringLiteral("!. ¿Desea continuar?. (Motivo: La línea tiene 1 datos y se esperaban 24.)")))
        << t[1].toStdString();
    EXPECT_EQ(t[2], QStringLiteral("Se han producido incidencias en el proceso. ¿Desea ver los detalles?"));
    ASSERT_EQ(vistos.size(), 1);
    EXPECT_TRUE(vistos[0].startsWith(QStringLiteral("Incidencias producidas en la importación|1 - Error grabando el registro/línea ")))
        << vistos[0].toStdString();
    const QStringList incidencias = vistos[0].section(u'|', 1).split(QStringLiteral("\r\n"));
    // Separator, missing column, extra column, long name, number: five failures.
    ASSERT_EQ(incidencias.size(), 5) << vistos[0].toStdString();
    const QStringList esperadas = {
        QStringLiteral("2 - Error grabando el registro 12. Motivo: La línea tiene 28 datos y se esperaban 30."),
        QStringLiteral("3 - Error grabando el registro 12. Motivo: La línea tiene 31 datos y se esperaban 30."),
        QStringLiteral("4 - Error grabando el registro 12. Motivo: El dato \"") + QString(50, u'x')
            + QStringLiteral("\" del campo Nombre excede su longitud (40)."),
        QStringLiteral("5 - Error grabando el registro abc. Motivo: El dato \"abc\" del campo NumeroPedido no es válido: 'abc' is not "
                       "a valid integer value")};
    EXPECT_EQ(incidencias.mid(1), esperadas);
    // The value with SQL is stored as it came.
    EXPECT_EQ(Valor(QStringLiteral("SELECT Nombre FROM PEDIDOC WHERE NumeroPedido = 14")), QStringLiteral("x' OR 1=1) DELETE FROM PROVEEDR --"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PROVEEDR")), QStringLiteral("2"));
}

TEST_F(ImportacionesPedido, DemasiadosErrores)
{
    QString texto;
    for (int i = 1; i <= 1001; ++i) texto += QStringLiteral("%1;0;no es una fecha;\r\n").arg(i);
    EscribirArchivo(texto);
    TfCCOMPEDI &f = Abrir();
    respuestas = {QStringLiteral("SI"), QStringLiteral("SI"), QStringLiteral("SI")};
    f.pbImportar->Click();
    ASSERT_EQ(vistos.size(), 1);
    const QStringList incidencias = vistos[0].section(u'|', 1).split(QStringLiteral("\r\n"));
    EXPECT_EQ(incidencias.size(), 1002);
    EXPECT_EQ(incidencias.last(), QStringLiteral("¡Hay demasiados errores!"));
    EXPECT_TRUE(incidencias.value(4).startsWith(QStringLiteral("5 - Error grabando el registro 5. Motivo: ")))
        << incidencias.value(4).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PEDIDOC")), QStringLiteral("0"));
}

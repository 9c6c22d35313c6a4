// Shipment files written from the template lines of a note's label configuration: the fields'
// formats, the records of Dachser (";") and Argitrans RDA ("|"), expression lines that may only
// read, and Argitrans RDA's booking into a folder and its cancellation.
#include "VentasPrueba.h"
#include "../genew/EnCadaMotorPrueba.h"

#include "web_services/SWEBMODU.h"

#include "platform/rtl/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Fixture with one delivery note, 1234, whose carrier 5 has a temporary folder as its URL, so a
// booking ends as a file the tests can list and read. The note's name holds ";" and its address
// "|", so both record formats meet their own separator inside a value.
class FicherosExpedicion : public EnCadaMotor<Ventas>
{
protected:
    void SetUp() override
    {
        EnCadaMotor<Ventas>::SetUp();
        // The base SetUp may skip or fail the test, but control still comes back here; without
        // this return the statements below would run on a database that was not prepared.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("TRANSPRT"), QStringLiteral("BLOBTAB"), QStringLiteral("LPACKING")});
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, Direccion, Poblacion, CodigoPostal) VALUES "
                                "(8, 'Smith; Jones', 'Calle A|B', 'Bilbao', '48001')"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Abreviatura) VALUES (1, 'EUR')"));
        // The stored label configuration 'Plantilla=D|A' works as a marker: Estado() reads it
        // back, which shows whether an operation left it alone or cleared it.
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, CodigoMoneda, Fecha, CodigoCliente, Nombre, Direccion, NumeroBultos, PesoBruto, "
                                "FechaTransporte, HoraTransporte, CodigoTransporte, CfgEtiquetaServicioWeb) VALUES (1234, 1, '2026-03-02', 8, "
                                "'Smith; Jones', 'Calle A|B', 2, 12.5, '2026-03-04', '1899-12-30 09:30:00', 5, 'Plantilla=D|A')"));
        ASSERT_TRUE(carpeta.isValid());
        Ejecutar(QStringLiteral("INSERT INTO TRANSPRT (Codigo, Nombre, CfgServicioWeb) VALUES (5, 'Argitrans', '[Configuracion]\r\n"
                                "ProveedorServicio=ARGITRANSRDA\r\nURL=%1\r\n[Plantilla]\r\n')")
                     .arg(carpeta.path()));
    }
    void TearDown() override
    {
        // web comes from its member initialiser, so it exists even when SetUp returned early, and
        // gtest runs TearDown in that case too. It is deleted before the base class takes down its
        // own state.
        delete web;
        EnCadaMotor<Ventas>::TearDown();
    }
    // Returns the record built for note 1234. The module hands it over through an output
    // parameter, and its exceptions pass straight to the test.
    QString Dachser(const QString &etiqueta)
    {
        QString r;
        web->ObtenerDatosEnvioDACHSER(etiqueta, 1234, r);
        return r;
    }
    QString Argitrans(const QString &etiqueta)
    {
        QString r;
        web->ObtenerDatosEnvioARGITRANSRDA(etiqueta, 1234, r);
        return r;
    }
    QStringList Ficheros() { return QDir(carpeta.path()).entryList(QDir::Files, QDir::Name); }
    // Valor joins the columns with "|", and the stored configuration has a "|" of its own:
    // "|Correcta|Plantilla=D|A" reads as an empty IdEnvio, the state Correcta and the
    // configuration 'Plantilla=D|A'.
    QString Estado()
    {
        return Valor(QStringLiteral("SELECT IdEnvio, SituacionEnvio, CfgEtiquetaServicioWeb FROM ALBARAN WHERE NumeroAlbaran = 1234"));
    }

    TMDServiciosWeb *web = new TMDServiciosWeb;
    // gtest builds a new fixture for each test, so every test starts with an empty folder, which
    // is removed with its files when the fixture is destroyed.
    QTemporaryDir carpeta;
};

const QString kPlantilla = QStringLiteral("TipoServicio=D\r\n"
                                          "Referencia=C|NumeroAlbaran|ftInteger|8|\r\n"
                                          "Peso=C|Peso|ftFloat||0.00\r\n"
                                          "Fecha=C|FechaTransporte|ftDateTime||yyyymmdd\r\n"
                                          "Tipo=D|ABC|ftString|2|\r\n"
                                          "Nombre=C|Destinatario_Nombre|ftString|40|\r\n"
                                          "Vacio=C|NoExiste|ftString|5|\r\n"
                                          "Doble=X|PesoBruto * 2|ftFloat||0.0\r\n"
                                          "Direccion=C|Destinatario_Direccion\r\n"
                                          "Otro=Z|lo que sea|ftString|1|");

} // namespace

KRM_ON_EVERY_ENGINE(FicherosExpedicion);

// FormatearValorCampo is static and needs neither database nor module, so this is a plain TEST
// that runs once and not per engine.
TEST(FormatoCampoExpedicion, PorTipo)
{
    // ftInteger pads with zeros on the left and, when too long, keeps the first characters:
    // "123456789" at length 4 gives "1234". ftString cuts but does not pad, and a negative length
    // leaves nothing. Floats are read and written with a decimal comma, "-2,125" rounds away from
    // zero to "-2,13", and text that is no number counts as 0. A type without a rule, ftMemo,
    // returns the value untouched and does not even read the length "x".
    const struct
    {
        const char *valor, *tipo, *formato, *longitud, *esperado;
    } casos[] = {
        {"1234", "ftInteger", "", "8", "00001234"},
        {"123456789", "ftInteger", "", "4", "1234"},
        {"AB", "ftInteger", "", "4", "00AB"}, // need not be numeric
        {"ABCDEF", "ftString", "", "3", "ABC"},
        {"ABC", "ftString", "", "-1", ""},
        {"12,5", "ftFloat", "0.00", "", "12,50"},
        {"1234,5", "ftFloat", "#,##0.00", "", "1.234,50"},
        {"-2,125", "ftFloat", "0.00", "", "-2,13"},
        {"doce", "ftFloat", "0.00", "", "0,00"},
        {"04/03/2026 9:30", "ftDateTime", "yyyymmdd hhnn", "", "20260304 0930"},
        {"libre", "ftMemo", "0.00", "x", "libre"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TMDServiciosWeb::FormatearValorCampo(QString::fromUtf8(c.valor), QLatin1String(c.tipo), QLatin1String(c.formato),
                                                       QLatin1String(c.longitud)),
                  QString::fromUtf8(c.esperado))
            << c.valor << " " << c.tipo;
    // Lengths that are not whole numbers and dates that do not read raise.
    EXPECT_THROW(TMDServiciosWeb::FormatearValorCampo(QStringLiteral("A"), QStringLiteral("ftString"), QString(), QStringLiteral("x")),
                 EConvertError);
    // An empty length also raises for ftInteger, while the ftFloat and ftDateTime rows above pass
    // with one because their result does not depend on it.
    EXPECT_THROW(TMDServiciosWeb::FormatearValorCampo(QStringLiteral("1"), QStringLiteral("ftInteger"), QString(), QString()), EConvertError);
    // Unlike "doce" as ftFloat, which becomes "0,00", a date that cannot be read is not replaced
    // by a default.
    EXPECT_THROW(TMDServiciosWeb::FormatearValorCampo(QStringLiteral("ayer"), QStringLiteral("ftDateTime"), QStringLiteral("yyyy"),
                                                      QString()),
                 EConvertError);
}

TEST_P(FicherosExpedicion, RegistrosDeDachserYArgitrans)
{
    // Every template field keeps its place, the empty one too; separators inside values become
    // ","; keys that are no template lines add nothing.
    EXPECT_EQ(Dachser(kPlantilla), QStringLiteral("00001234;12,50;20260304;ABC;Smith, Jones;;25,0;Calle A|B;"));
    // Just the record's own separator is replaced. Argitrans keeps the ";" of "Smith; Jones" and
    // turns "A|B" into "A,B"; Dachser does the reverse with the same template.
    EXPECT_EQ(Argitrans(kPlantilla), QStringLiteral("00001234|12,50|20260304|ABC|Smith; Jones||25,0|Calle A,B|"));
    // The separator closes a field instead of standing between two, so three fields give three
    // separators and the unknown field in the middle is still counted: "A;;C;".
    EXPECT_EQ(Dachser(QStringLiteral("A=D|A\r\nB=C|NoExiste\r\nC=D|C")), QStringLiteral("A;;C;"));
    // A kind letter alone does not make a template line: "TipoPortes=D" and "Modo=X" have no "|"
    // after it and are ordinary settings.
    EXPECT_EQ(Dachser(QStringLiteral("TipoServicio=01\r\nTipoPortes=D\r\nModo=X\r\nNombreORazonSocial=Nombre")), QString());
    EXPECT_EQ(Dachser(QString()), QString());
    // A line break inside a value stays inside its field.
    EXPECT_EQ(Dachser(QStringLiteral("Texto=X|'uno' + CHAR(13) + CHAR(10) + 'dos'")), QStringLiteral("uno dos;"));
}

TEST_P(FicherosExpedicion, PlantillasQueNoSeConstruyen)
{
    const char *malas[] = {
        "Fecha=C|NoExiste|ftDateTime||yyyymmdd",         // no date to read
        "Nombre=C|Destinatario_Nombre|ftString|x|",       // length with letters
        "Mal=X|Nombre; UPDATE ALBARAN SET Nombre = 'z'--", // a second statement
        "Mal=X|Nombre INTO COPIA",                         // a query that writes
        "Mal=X|ColumnaQueNoExiste",                        // a failing query
    };
    for (const char *m : malas) {
        // The test asks for the exception alone; it makes no demand on what r holds afterwards.
        QString r = QStringLiteral("previo");
        EXPECT_ANY_THROW(web->ObtenerDatosEnvioDACHSER(QString::fromUtf8(m), 1234, r)) << m;
    }
    // Had the UPDATE of the third row run, the name would now be 'z'.
    EXPECT_EQ(Valor(QStringLiteral("SELECT Nombre FROM ALBARAN WHERE NumeroAlbaran = 1234")), QStringLiteral("Smith; Jones"));
    // Caught by hand because the message matters: it has to begin with the key of the template
    // line at fault, here "Campo Mal: ". FAIL() ends the test if nothing is raised.
    try {
        Dachser(QStringLiteral("Mal=X|1; DELETE FROM ALBARAN"));
        FAIL();
    } catch (const std::exception &e) {
        EXPECT_TRUE(QString::fromStdString(e.what()).startsWith(QStringLiteral("Campo Mal: Solo se admite una única consulta SELECT")))
            << e.what();
    }
}

TEST_P(FicherosExpedicion, ArgitransReservaYAnula)
{
    const QString etiqueta = QStringLiteral("Nombre=C|Destinatario_Nombre|ftString|40|\r\nDireccion=C|Destinatario_Direccion|ftString|40|\r\n"
                                            "Bultos=C|Bultos|ftInteger|3|");
    // An empty answer means the booking succeeded.
    EXPECT_EQ(web->GenerarExpedicion(1234, 0, etiqueta, 12.5), QString());
    EXPECT_EQ(web->GenerarExpedicion(1234, 0, etiqueta, 12.5), QString());
    // Two bookings, two files: the names carry the time to the millisecond.
    const QStringList ficheros = Ficheros();
    ASSERT_EQ(ficheros.size(), 2) << ficheros.join(u' ').toStdString();
    // Seventeen digits are what a date and time down to the millisecond take: 4+2+2 for the date,
    // 2+2+2 for the time and 3 for the milliseconds.
    const QRegularExpression nombre(QStringLiteral("^1234_\\d{17}\\.txt$"));
    for (const QString &f : ficheros) {
        EXPECT_TRUE(nombre.match(f).hasMatch()) << f.toStdString();
        QFile archivo(QDir(carpeta.path()).filePath(f));
        ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
        // The 2 packages become "002" through length 3. The closing line break belongs to the
        // file; the record returned by ObtenerDatosEnvioARGITRANSRDA has none.
        EXPECT_EQ(archivo.readAll(), QByteArray("Smith; Jones|Calle A,B|002|\r\n"));
    }
    // IdEnvio stays empty, since a file in a folder brings back no identifier, and the template
    // passed as an argument does not replace the one stored on the note.
    EXPECT_EQ(Estado(), QStringLiteral("|Correcta|Plantilla=D|A"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM BLOBTAB")), QStringLiteral("0"));
    // Cancelling clears the state and the stored label configuration; the files stay.
    EXPECT_EQ(web->EliminarExpedicion(1234, 0, QString()),
              QStringLiteral("Advertencia:Expedición eliminada correctamente de la Base de Datos. Elimine la expedición desde el "
                             "programa de ARGITRANS/RDA."));
    // The answer above is a warning although the cancellation worked: the note is cleared here,
    // but the shipment still has to be removed in the carrier's program.
    EXPECT_EQ(Estado(), QStringLiteral("||"));
    EXPECT_EQ(Ficheros().size(), 2);
}

TEST_P(FicherosExpedicion, ArgitransEnCodigoDeWindows)
{
    // A label configuration without template lines: an empty file.
    EXPECT_EQ(web->GenerarExpedicion(1234, 0, QStringLiteral("TipoServicio=01"), 0), QString());
    ASSERT_EQ(Ficheros().size(), 1);
    // An empty record is written without the line break that ends the others, hence size 0 and not
    // 2.
    EXPECT_EQ(QFileInfo(QDir(carpeta.path()).filePath(Ficheros().first())).size(), 0);
    // Removed so that the next booking leaves a single file and first() returns that one.
    QFile::remove(QDir(carpeta.path()).filePath(Ficheros().first()));

    Ejecutar(QStringLiteral("UPDATE ALBARAN SET Nombre = 'Pérez' WHERE NumeroAlbaran = 1234"));
    EXPECT_EQ(web->GenerarExpedicion(1234, 0, QStringLiteral("Nombre=C|Destinatario_Nombre|ftString|40|"), 0), QString());
    ASSERT_EQ(Ficheros().size(), 1);
    QFile archivo(QDir(carpeta.path()).filePath(Ficheros().first()));
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    // "é" takes the single byte E9, as in Windows-1252; UTF-8 would give the two bytes C3 A9.
    EXPECT_EQ(archivo.readAll(), QByteArray("P\xe9rez|\r\n"));
}

TEST_P(FicherosExpedicion, ArgitransFallidaNoEscribeNiMarca)
{
    // The configuration is passed directly here, so each row can choose its destination without
    // touching the stored carrier. The second row's UPDATE would set the state to 'Correcta' if it
    // ran, which the check of Estado() below would show.
    const struct
    {
        const char *etiqueta;
        bool carpetaValida;
        const char *motivo;
    } casos[] = {
        {"Nombre=C|Destinatario_Nombre|ftString|x|", true, "Error: 'x' is not a valid integer value"},
        {"Mal=X|Nombre; UPDATE ALBARAN SET SituacionEnvio = 'Correcta'", true, "Error: Campo Mal: Solo se admite"},
        {"Nombre=C|Destinatario_Nombre|ftString|40|", false, "Error: La carpeta "},
    };
    for (const auto &c : casos) {
        const QString destino = c.carpetaValida ? carpeta.path() : carpeta.filePath(QStringLiteral("no-existe/sub"));
        const QString cfg = QStringLiteral("[Configuracion]\r\nProveedorServicio=ARGITRANSRDA\r\nURL=") + destino;
        QString r;
        // Failures come back as text in r, beginning with "Error: ", instead of leaving the method
        // as exceptions.
        web->GenerarExpedicionARGITRANSRDA(QString::fromUtf8(c.etiqueta), cfg, 1234, 0, r);
        EXPECT_TRUE(r.startsWith(QString::fromUtf8(c.motivo))) << r.toStdString();
        EXPECT_TRUE(Ficheros().isEmpty()) << c.etiqueta;
        EXPECT_EQ(Estado(), QStringLiteral("||Plantilla=D|A")) << c.etiqueta;
    }
    // A folder that is a file cannot take the shipment either.
    QFile fichero(carpeta.filePath(QStringLiteral("archivo")));
    // The path exists but is no folder, unlike "no-existe/sub" above, which does not exist at all.
    // Ficheros() is not checked after this, as the file itself would be listed.
    ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
    fichero.close();
    QString r;
    web->GenerarExpedicionARGITRANSRDA(QStringLiteral("A=D|A"),
                                       QStringLiteral("[Configuracion]\r\nURL=") + fichero.fileName(), 1234, 0, r);
    EXPECT_TRUE(r.startsWith(QStringLiteral("Error: "))) << r.toStdString();
    EXPECT_EQ(Estado(), QStringLiteral("||Plantilla=D|A"));
}

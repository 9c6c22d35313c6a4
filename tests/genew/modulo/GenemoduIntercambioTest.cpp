// Record exchange text files: what is written, what reads back, and what a damaged file gives.
#include "tests/genew/GenemoduFixture.h"

#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/Cp1252.h"
#include "platform/rtl/TextEncoding.h"
#include "platform/ui/FileDialogs.h"

#include <QDir>
#include <QFile>

namespace {

// Gives an empty array both for an empty file and for one that cannot be opened, so a test that
// needs content has to check for it.
QByteArray Leer(const QString &archivo)
{
    QFile f(archivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes raw bytes, replacing the content of an existing file. The ASSERT_ macros return from the
// function they stand in, which is why it returns void: a failure is recorded and ends this
// helper, but the calling test goes on.
void EscribirBytes(const QString &archivo, const QByteArray &bytes)
{
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Text goes to disk in Windows-1252, the encoding the export uses; a test that needs another one
// calls EscribirBytes.
void Escribir(const QString &archivo, const QString &texto)
{
    EscribirBytes(archivo, Cp1252::encode(texto));
}

class IntercambioTest : public GenemoduFixture
{
protected:
    void SetUp() override
    {
        GenemoduFixture::SetUp();
        Ejecutar(QStringLiteral("CREATE TABLE PEDIDOC (Serie VARCHAR(2) NOT NULL, Numero INT NOT NULL, Fecha DATETIME NULL, "
                                "Proveedor VARCHAR(10) NULL, Observaciones TEXT NULL, CONSTRAINT PEDIDOC_Clave1 PRIMARY KEY (Serie, Numero))"));
        Ejecutar(QStringLiteral("CREATE TABLE LPEDIDOC (Serie VARCHAR(2) NOT NULL, Numero INT NOT NULL, Linea INT NOT NULL, "
                                "Articulo VARCHAR(10) NULL, Cantidad DECIMAL(28,8) NULL, HoraEntrega DATETIME NULL, "
                                "CONSTRAINT LPEDIDOC_Clave1 PRIMARY KEY (Serie, Numero, Linea))"));
        Ejecutar(QStringLiteral("INSERT INTO PEDIDOC VALUES ('A', 1, '2024-03-05 00:00:00', 'PROV1', NULL), "
                                "('A', 2, '2024-03-06 00:00:00', 'Peña', 'Precio 12 €')"));
        // HoraEntrega stores a time on day zero, 1899-12-30; the file carries just the time, so
        // this one goes out as "10:30:00".
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC VALUES ('A', 1, 1, 'ART1', 2.5, '1899-12-30 10:30:00'), "
                                "('A', 1, 2, 'ART2', 1, '1899-12-30 00:00:00'), ('A', 2, 1, 'ART3', 3, '1899-12-30 16:45:00')"));
        cab = Tabla(QStringLiteral("Table1"), QStringLiteral("PEDIDOC"));
        fuente = new TKRMDataSource(&form);
        fuente->setObjectName(QStringLiteral("DSTable1"));
        fuente->SetDataSet(cab);
        lin = Tabla(QStringLiteral("Table2"), QStringLiteral("LPEDIDOC"));
        // Links the lines to the current header by Serie and Numero, so an export standing on A/1
        // finds two lines and on A/2 one.
        lin->SetMasterFields(QStringLiteral("Serie;Numero"));
        lin->SetMasterSource(fuente);
        fuente->Loaded();
        lin->Open();
        cab->Open();
        // A value with a line break.
        cab->First();
        cab->Edit();
        // A/1 was inserted without Observaciones; this value lets the tests see how a text over
        // two lines fits a format with one record per line.
        cab->FieldByName(QStringLiteral("Observaciones"))->SetAsString(QStringLiteral("Urgente\r\nLlamar antes"));
        cab->Post();
        // Keeps title and text joined by "|", which Incidencias takes apart again.
        TModuloDatos::VisorDetalle() = [this](const QString &titulo, const QString &texto) {
            vistos << titulo + u'|' + texto;
        };
    }
    void TearDown() override
    {
        // This hook captures the fixture and the dialog hooks capture locals of a test, so none of
        // them may remain after it.
        TModuloDatos::VisorDetalle() = nullptr;
        TOpenDialog::AlEjecutar() = nullptr;
        TSaveDialog::AlEjecutar() = nullptr;
        GenemoduFixture::TearDown();
    }

    // Makes a table over tablaServidor without opening it, so the caller can still link it to a
    // master before Open. Loaded comes after the names have been set. The object is handed to form
    // and is not deleted by the tests.
    TKRMTable *Tabla(const QString &nombre, const QString &tablaServidor)
    {
        auto *t = new TKRMTable(&form);
        t->setObjectName(nombre);
        t->SetDatabaseName(QString());
        t->SetTableName(tablaServidor);
        t->Loaded();
        return t;
    }
    QString Ruta(const QString &nombre) const { return dir.filePath(nombre); }
    // The rows of a table, "|" between values, in key order.
    QStringList Filas(const QString &tabla, const QString &orden)
    {
        // tabla is pasted into the sentence as it comes, which lets a caller add a condition after
        // the name, as the test of refused headers does to leave out one series.
        const QString r = ModuloDatos->EjecutarSentenciaSQL(QStringLiteral("SELECT * FROM ") + tabla + QStringLiteral(" ORDER BY ") + orden,
                                                           QString(), QString());
        // A query without rows comes back as an empty text and gives an empty list.
        return r.isEmpty() ? QStringList() : r.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    // Empties both tables on the server by SQL. The Refresh is needed because cab is open and the
    // deletes do not go through it; it could still hold the deleted orders when the next import
    // starts.
    void Vaciar()
    {
        Ejecutar(QStringLiteral("DELETE FROM LPEDIDOC"));
        Ejecutar(QStringLiteral("DELETE FROM PEDIDOC"));
        cab->Refresh();
    }
    // The lines of the error list shown at the end of an import.
    QStringList Incidencias() const
    {
        // The list is also empty when the details were not shown, so an empty result does not
        // prove that nothing failed; tests of that look at vistos or at the dialogs.
        if (vistos.isEmpty()) return {};
        // Cuts off the title and keeps the rest whole, with any further "|" that an incident may
        // quote.
        return vistos.last().section(u'|', 1).split(QStringLiteral("\r\n"));
    }

    // Receives the tables and the data source when they are created; the raw pointers below do not
    // own them.
    QObject form;
    TKRMTable *cab = nullptr;
    TKRMTable *lin = nullptr;
    TKRMDataSource *fuente = nullptr;
    QStringList vistos;
};

TEST_F(IntercambioTest, HeadersWithLinesGoOutMarkedAndComeBackTheSame)
{
    // Taken before the export, to compare with the tables after the round trip.
    const QStringList pedidos = Filas(QStringLiteral("PEDIDOC"), QStringLiteral("Serie, Numero"));
    const QStringList lineas = Filas(QStringLiteral("LPEDIDOC"), QStringLiteral("Serie, Numero, Linea"));
    ASSERT_EQ(pedidos.size(), 2);
    const QString archivo = Ruta(QStringLiteral("PEDIDOSC.TXT"));
    modulo->ExportarRegistros(cab, lin, archivo, QStringLiteral("SinDialogo,ConFormatoCampos"));
    EXPECT_TRUE(Dialogos().isEmpty()) << Dialogos().join(u'\n').toStdString();
    const QByteArray bytes = Leer(archivo);
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // The literal is split because "a" is also a hexadecimal digit and would otherwise be read as
    // part of the escape.
    EXPECT_TRUE(bytes.contains("Pe\xF1" "a")) << "Windows-1252";
    // The euro sign is byte 0x80 in Windows-1252; ISO 8859-1 has no such character.
    EXPECT_TRUE(bytes.contains("12 \x80"));
    const QStringList filas = Cp1252::decode(bytes).split(QStringLiteral("\r\n"));
    // Two format lines, two headers and three lines, plus the empty piece after the last CRLF.
    ASSERT_EQ(filas.size(), 8);
    // The marker's place is named 0 in the header's format line, between the key and the other
    // fields.
    EXPECT_EQ(filas[0], QStringLiteral("CamposCabecera=Serie|Numero|0|Fecha|Proveedor|Observaciones|"));
    EXPECT_EQ(filas[1], QStringLiteral("CamposLinea=Serie|Numero|Linea|Articulo|Cantidad|HoraEntrega|"));
    // The line break in Observaciones travels as "·", which keeps the record on one line; the
    // import turns it back into CRLF.
    EXPECT_EQ(filas[2], QStringLiteral("A|1|0|05/03/2024|PROV1|Urgente·Llamar antes|"));
    // Numbers go out with a decimal comma and without trailing zeros: 2.5 in a DECIMAL(28,8)
    // column becomes "2,5".
    EXPECT_EQ(filas[3], QStringLiteral("A|1|1|ART1|2,5|10:30:00|"));
    // Midnight is a value and is written; a NULL time leaves its place empty, as
    // AnEmptyTimeIsWrittenEmpty checks.
    EXPECT_EQ(filas[4], QStringLiteral("A|1|2|ART2|1|00:00:00|"));
    EXPECT_EQ(filas[5], QStringLiteral("A|2|0|06/03/2024|Peña|Precio 12 €|"));
    EXPECT_EQ(filas[6], QStringLiteral("A|2|1|ART3|3|16:45:00|"));
    EXPECT_EQ(filas[7], QString());

    // Without this the orders would still be in the tables, and the comparison below would match
    // even if the import stored nothing.
    Vaciar();
    modulo->ImportarRegistros(cab, lin, archivo, QStringLiteral("SinDialogo"));
    EXPECT_TRUE(Dialogos().isEmpty()) << Dialogos().join(u'\n').toStdString();
    EXPECT_EQ(Filas(QStringLiteral("PEDIDOC"), QStringLiteral("Serie, Numero")), pedidos);
    EXPECT_EQ(Filas(QStringLiteral("LPEDIDOC"), QStringLiteral("Serie, Numero, Linea")), lineas);
    EXPECT_EQ(modulo->ListaErrores, nullptr) << "the list lives only during the import";
}

// With no format lines, values go to fields by their position. The last field counts too: a
// reading that dropped it would lose Observaciones in the headers and HoraEntrega in the lines.
TEST_F(IntercambioTest, WithoutFormatLinesTheFirstLineIsDataAndTheLastFieldIsFilled)
{
    const QStringList pedidos = Filas(QStringLiteral("PEDIDOC"), QStringLiteral("Serie, Numero"));
    const QStringList lineas = Filas(QStringLiteral("LPEDIDOC"), QStringLiteral("Serie, Numero, Linea"));
    const QString archivo = Ruta(QStringLiteral("SIN.TXT"));
    modulo->ExportarRegistros(cab, lin, archivo, QStringLiteral("SinDialogo,SinFormatoCampos"));
    // The file begins with the first order, so neither format line was written.
    EXPECT_TRUE(Cp1252::decode(Leer(archivo)).startsWith(QStringLiteral("A|1|0|05/03/2024|")));
    Vaciar();
    modulo->ImportarRegistros(cab, lin, archivo, QStringLiteral("SinDialogo"));
    EXPECT_EQ(Filas(QStringLiteral("PEDIDOC"), QStringLiteral("Serie, Numero")), pedidos);
    EXPECT_EQ(Filas(QStringLiteral("LPEDIDOC"), QStringLiteral("Serie, Numero, Linea")), lineas);
    EXPECT_TRUE(vistos.isEmpty()) << vistos.join(u'\n').toStdString();
}

TEST_F(IntercambioTest, AHeaderWithoutKeyCarriesTheMarkerFirstInItsFormatLineToo)
{
    // This data set has no key after which to put the marker, so the 0 goes first: "0|C1|Uno|" is
    // a header and "C1|1|" a line.
    auto cabecera = std::make_unique<TClientDataSet>();
    cabecera->FieldDefs().Add(QStringLiteral("Codigo"), TFieldType::ftString, 10);
    cabecera->FieldDefs().Add(QStringLiteral("Nombre"), TFieldType::ftString, 20);
    cabecera->CreateDataSet();
    cabecera->AppendRecord({Variant(QStringLiteral("C1")), Variant(QStringLiteral("Uno"))});
    auto lineas = std::make_unique<TClientDataSet>();
    lineas->FieldDefs().Add(QStringLiteral("Codigo"), TFieldType::ftString, 10);
    lineas->FieldDefs().Add(QStringLiteral("Linea"), TFieldType::ftInteger);
    lineas->CreateDataSet();
    lineas->AppendRecord({Variant(QStringLiteral("C1")), Variant(1)});
    lineas->AppendRecord({Variant(QStringLiteral("C1")), Variant(2)});
    const QString archivo = Ruta(QStringLiteral("SINCLAVE.TXT"));
    modulo->ExportarRegistros(cabecera.get(), lineas.get(), archivo, QStringLiteral("SinDialogo,ConFormatoCampos"));
    // The lines' format has no 0, since a line carries no marker of its own.
    EXPECT_EQ(Cp1252::decode(Leer(archivo)),
              QStringLiteral("CamposCabecera=0|Codigo|Nombre|\r\nCamposLinea=Codigo|Linea|\r\n0|C1|Uno|\r\nC1|1|\r\nC1|2|\r\n"));
    // Removes the records and keeps the fields, so the import can fill the same two data sets.
    cabecera->EmptyDataSet();
    lineas->EmptyDataSet();
    modulo->ImportarRegistros(cabecera.get(), lineas.get(), archivo, QStringLiteral("SinDialogo"));
    EXPECT_TRUE(vistos.isEmpty()) << vistos.join(u'\n').toStdString();
    // One header and not three: the two lines were not taken for headers.
    ASSERT_EQ(cabecera->RecordCount(), 1);
    cabecera->First();
    EXPECT_EQ(cabecera->FieldByName(QStringLiteral("Nombre"))->AsString(), QStringLiteral("Uno"));
    EXPECT_EQ(lineas->RecordCount(), 2);
}

TEST_F(IntercambioTest, TheSeparatorsOfTheOptionsAndOfTheParameters)
{
    const QString archivo = Ruta(QStringLiteral("PUNTOYCOMA.TXT"));
    // There is no line table, hence no marker, and the date follows the number directly.
    // SeparadorCRLF=CRLF leaves the break in the value as it is, so the first record takes two
    // lines of the file.
    modulo->ExportarRegistros(cab, nullptr, archivo, QStringLiteral("SinDialogo,SinFormatoCampos,SeparadorASCII=PuntoyComa,SeparadorCRLF=CRLF"));
    const QString texto = Cp1252::decode(Leer(archivo));
    EXPECT_TRUE(texto.startsWith(QStringLiteral("A;1;05/03/2024;PROV1;Urgente\r\nLlamar antes;\r\n"))) << texto.toStdString();

    // A value holding the separator cannot travel: no file, and the reason.
    const QString otro = Ruta(QStringLiteral("BARRA.TXT"));
    cab->First();
    cab->Edit();
    // "P|1" would read back as two values and shift the fields after it, so the export gives up
    // instead of writing it.
    cab->FieldByName(QStringLiteral("Proveedor"))->SetAsString(QStringLiteral("P|1"));
    cab->Post();
    modulo->ExportarRegistros(cab, lin, otro, QStringLiteral("SinDialogo"));
    EXPECT_FALSE(QFile::exists(otro));
    // One dialog in total, so the export with semicolons above gave none.
    ASSERT_EQ(Dialogos().size(), 1);
    EXPECT_TRUE(Dialogos()[0].startsWith(QStringLiteral("A|¡Imposible crear el fichero ASCII!. Motivo: El valor del campo Proveedor")))
        << Dialogos()[0].toStdString();
}

TEST_F(IntercambioTest, AnEmptyTimeIsWrittenEmpty)
{
    // The row is added by SQL behind the open tables, and the Refresh lets the export see it. It
    // is the last line of the last header, so its text must end the file.
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC VALUES ('A', 2, 2, 'ART4', 1, NULL)"));
    cab->Refresh();
    const QString archivo = Ruta(QStringLiteral("HORA.TXT"));
    modulo->ExportarRegistros(cab, lin, archivo, QStringLiteral("SinDialogo,SinFormatoCampos"));
    // Nothing stands between the last two separators, unlike the "00:00:00" of a stored midnight.
    EXPECT_TRUE(Cp1252::decode(Leer(archivo)).endsWith(QStringLiteral("\r\nA|2|2|ART4|1||\r\n")));
}

TEST_F(IntercambioTest, AFileThatCannotBeWrittenOrReadIsReported)
{
    // The folder does not exist, so the file can neither be created nor opened.
    const QString archivo = Ruta(QStringLiteral("no/existe/PEDIDOSC.TXT"));
    modulo->ExportarRegistros(cab, lin, archivo, QStringLiteral("SinDialogo"));
    modulo->ImportarRegistros(cab, lin, archivo, QStringLiteral("SinDialogo"));
    ASSERT_EQ(Dialogos().size(), 2);
    EXPECT_TRUE(Dialogos()[0].startsWith(QStringLiteral("A|¡Imposible crear el fichero ASCII!. Motivo: ")));
    EXPECT_EQ(Dialogos()[1], QStringLiteral("A|¡ El fichero ASCII origen no está preparado !"));
    EXPECT_FALSE(QFile::exists(archivo));

    // The path is still unusable, but both messages are now about the closed table: that is
    // checked before the file is reported.
    cab->Close();
    modulo->ExportarRegistros(cab, lin, archivo, QStringLiteral("SinDialogo"));
    modulo->ImportarRegistros(cab, lin, archivo, QStringLiteral("SinDialogo"));
    // Skips the two dialogs from above; export and import give the same text here.
    EXPECT_EQ(Dialogos().mid(2), QStringList(2, QStringLiteral("A|¡La tabla o consulta debe estar activada previamente!")));
}

TEST_F(IntercambioTest, DamagedLinesAreIncidentsAndTheGoodOnesAreImported)
{
    Vaciar();
    const QString archivo = Ruta(QStringLiteral("DANADO.TXT"));
    const QString nul(QChar(0));
    // A header needs 6 values: five fields and the marker. After the good order B/1 and its line,
    // seven records break one rule apiece: the separator, too many values (7), too few (4), the
    // number, the date, the length (15 characters where 10 fit) and a NUL. Then come a line with a
    // bad quantity and a good record that ends the file without a line break.
    Escribir(archivo, QStringLiteral("B|1|0|01/02/2024|BIEN|Nota·con salto|\r\n"
                                     "B|1|1|ART1|2|08:15:00|\r\n"
                                     "B;2;0;01/02/2024;PUNTOYCOMA;;\r\n"
                                     "B|3|0|01/02/2024|SOBRA|x|y|\r\n"
                                     "B|4|0|01/02/2024|\r\n"
                                     "B|x|0|01/02/2024|NUMERO||\r\n"
                                     "B|6|0|31/02/2024|FECHA||\r\n"
                                     "B|7|0|01/02/2024|DEMASIADO LARGO||\r\n"
                                     "B|8|0|01/02/2024|CON")
                         + nul + QStringLiteral("NUL||\r\n"
                                                "B|1|2|ART2|no|09:00:00|\r\n"
                                                "B|9|0|01/02/2024|ULTIMA|sin fin de línea|"));
    modulo->ImportarRegistros(cab, lin, archivo, QStringLiteral("SinDialogo"));
    // B/9 is stored too, so the last record does not depend on a final CRLF.
    EXPECT_EQ(ModuloDatos->EjecutarSentenciaSQL(QStringLiteral("SELECT Numero, Proveedor FROM PEDIDOC WHERE Serie = 'B' ORDER BY Numero"),
                                                QString(), QString()),
              QStringLiteral("1|BIEN\r\n9|ULTIMA"));
    EXPECT_EQ(ModuloDatos->EjecutarSentenciaSQL(QStringLiteral("SELECT Observaciones FROM PEDIDOC WHERE Serie = 'B' AND Numero = 1"),
                                                QString(), QString()),
              QStringLiteral("Nota\r\ncon salto"));
    // The stored time comes back with its day zero in front, as the column holds a full date and
    // time.
    EXPECT_EQ(Filas(QStringLiteral("LPEDIDOC"), QStringLiteral("Serie, Numero, Linea")),
              QStringList({QStringLiteral("B|1|1|ART1|2|30/12/1899 08:15:00")}));
    const QStringList incidencias = Incidencias();
    ASSERT_EQ(incidencias.size(), 8) << incidencias.join(u'\n').toStdString();
    // In the first entry no "|" was found, so the whole text stands as the Serie and nothing
    // follows the "/". The NUL is shown as "?". In the last entry B/1/2 is refused for its
    // quantity and not for lacking a header, so B/1 is still known as stored after the refused
    // records in between.
    const char *esperadas[] = {
        "1 - Error grabando el registro/línea B;2;0;01/02/2024;PUNTOYCOMA;;/. Motivo: La línea tiene 1 datos y se esperaban 6.",
        "2 - Error grabando el registro B/3. Motivo: La línea tiene 7 datos y se esperaban 6.",
        "3 - Error grabando el registro B/4. Motivo: La línea tiene 4 datos y se esperaban 6.",
        "4 - Error grabando el registro B/x. Motivo: El dato \"x\" del campo Numero no es válido",
        "5 - Error grabando el registro B/6. Motivo: El dato \"31/02/2024\" del campo Fecha no es válido",
        "6 - Error grabando el registro B/7. Motivo: El dato \"DEMASIADO LARGO\" del campo Proveedor excede su longitud (10).",
        "7 - Error grabando el registro B/8. Motivo: El dato \"CON?NUL\" del campo Proveedor contiene caracteres de control.",
        "8 - Error grabando el registro/línea B/1/2. Motivo: El dato \"no\" del campo Cantidad no es válido",
    };
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(incidencias[i].startsWith(QString::fromUtf8(esperadas[i]))) << incidencias[i].toStdString();
    // The first failure asks whether to go on (answered "SI" here), then the details are offered.
    const QStringList d = Dialogos();
    // Eight incidents but a single question about going on: the answer to the first failure holds
    // for the rest.
    ASSERT_EQ(d.size(), 2) << d.join(u'\n').toStdString();
    EXPECT_TRUE(d[0].startsWith(QStringLiteral("C|¡Imposible grabar el registro/línea B;2;0;01/02/2024;PUNTOYCOMA;;/!. ¿Desea continuar?. (Motivo: ")))
        << d[0].toStdString();
    EXPECT_EQ(d[1], QStringLiteral("C|Se han producido incidencias en el proceso. ¿Desea ver los detalles?"));
    EXPECT_EQ(vistos.last().section(u'|', 0, 0), QStringLiteral("Incidencias producidas en la importación"));
}

TEST_F(IntercambioTest, TheLinesOfARefusedHeaderAreSkippedAndCounted)
{
    const QStringList pedidos = Filas(QStringLiteral("PEDIDOC"), QStringLiteral("Serie, Numero"));
    const QStringList lineas = Filas(QStringLiteral("LPEDIDOC"), QStringLiteral("Serie, Numero, Linea"));
    const QString archivo = Ruta(QStringLiteral("RECHAZADA.TXT"));
    // Used in B/5 after quotes and a ";". None of these is the separator in use, so they belong to
    // the value and the order must be accepted.
    const QString largo(3000, u'z');
    // A/1 exists already: its header is refused, and so would be the line 1 it repeats; line 3
    // would land on the existing order. C/7 has a bad date: its line would be left without
    // a header. B/5 is new and comes whole.
    Escribir(archivo, QStringLiteral("A|1|0|01/01/2025|OTRO|x|\r\n"
                                     "A|1|3|ART9|5|08:00:00|\r\n"
                                     "A|1|1|ARTX|1|08:00:00|\r\n"
                                     "C|7|0|31/02/2024|MAL||\r\n"
                                     "C|7|1|ART'1|1||\r\n"
                                     "B|5|0|01/01/2025|NUEVO|a;b 'c' \"d\" ")
                         + largo + QStringLiteral("|\r\n"
                                                  "B|5|1|ARTB|2|09:00:00|\r\n"
                                                  "B|5|2|ARTC|3||\r\n"));
    modulo->ImportarRegistros(cab, lin, archivo, QStringLiteral("SinDialogo"));
    // A/1 must be as it was before, although the file brings other values for it.
    EXPECT_EQ(Filas(QStringLiteral("PEDIDOC WHERE Serie <> 'B'"), QStringLiteral("Serie, Numero")), pedidos);
    QStringList esperadas = lineas;
    // An empty time in the file is stored as day zero, which reads "30/12/1899", and not as NULL.
    esperadas << QStringLiteral("B|5|1|ARTB|2|30/12/1899 09:00:00") << QStringLiteral("B|5|2|ARTC|3|30/12/1899");
    // Sorting as text gives the same order as the query because the numbers in these keys have one
    // digit.
    std::sort(esperadas.begin(), esperadas.end());
    EXPECT_EQ(Filas(QStringLiteral("LPEDIDOC"), QStringLiteral("Serie, Numero, Linea")), esperadas);
    EXPECT_EQ(ModuloDatos->EjecutarSentenciaSQL(QStringLiteral("SELECT Proveedor FROM PEDIDOC WHERE Serie = 'B' AND Numero = 5"),
                                                QString(), QString()),
              QStringLiteral("NUEVO"));
    // Asked once whether to go on; at the end the skipped lines are counted.
    const QStringList d = Dialogos();
    // Two headers are refused, A/1 and C/7, but the question about going on comes once.
    ASSERT_EQ(d.size(), 2) << d.join(u'\n').toStdString();
    EXPECT_TRUE(d[0].startsWith(QStringLiteral("C|¡Imposible grabar el registro A/1!. ¿Desea continuar?."))) << d[0].toStdString();
    EXPECT_EQ(d[1], QStringLiteral("C|Se han producido incidencias en el proceso. Se han omitido 3 líneas de registros no "
                                   "grabados. ¿Desea ver los detalles?"));
    const QStringList incidencias = Incidencias();
    // Two refused headers and three skipped lines share one numbering, in the order of the file.
    ASSERT_EQ(incidencias.size(), 5) << incidencias.join(u'\n').toStdString();
    // Compared by its start, since the reason for a duplicate key is not fixed here; the skipped
    // lines have a fixed text and are compared whole.
    EXPECT_TRUE(incidencias[0].startsWith(QStringLiteral("1 - Error grabando el registro A/1. Motivo: "))) << incidencias[0].toStdString();
    EXPECT_EQ(incidencias[1], QStringLiteral("2 - Línea omitida A/1/3: su registro no se ha grabado."));
    EXPECT_EQ(incidencias[2], QStringLiteral("3 - Línea omitida A/1/1: su registro no se ha grabado."));
    EXPECT_TRUE(incidencias[3].startsWith(QStringLiteral("4 - Error grabando el registro C/7. Motivo: "))) << incidencias[3].toStdString();
    EXPECT_EQ(incidencias[4], QStringLiteral("5 - Línea omitida C/7/1: su registro no se ha grabado."));
}

// A line is stored only under a header of the same file that was stored: a line whose header
// the file lacks, and the lines of a header whose marker is damaged, are left out and counted.
// A record that holds the text of a format line is a record.
TEST_F(IntercambioTest, ALineIsStoredOnlyUnderAStoredHeaderOfTheFile)
{
    Vaciar();
    const QString archivo = Ruta(QStringLiteral("HUERFANAS.TXT"));
    // C/1 has no lines and is stored all the same. The marker X of B/5 is not 0, so that row is
    // taken for a line; it has the 6 values a line needs, and is left out because no header B/5
    // was found. B/5/1 then lacks its header as well. In C/2 the text "CamposLinea=1" is part of a
    // value.
    Escribir(archivo, QStringLiteral("C|1|0|01/01/2025|P1|x|\r\n"
                                     "C|2|0|01/01/2025|P2|nota CamposLinea=1|\r\n"
                                     "C|2|1|ART1|2,5|08:00:00|\r\n"
                                     "A|9|1|ARTZ|1|08:00:00|\r\n"
                                     "B|5|X|01/01/2025|P5||\r\n"
                                     "B|5|1|ARTB|2|09:00:00|\r\n"));
    modulo->ImportarRegistros(cab, lin, archivo, QStringLiteral("SinDialogo"));
    EXPECT_EQ(Filas(QStringLiteral("PEDIDOC"), QStringLiteral("Serie, Numero")),
              (QStringList{QStringLiteral("C|1|01/01/2025|P1|x"), QStringLiteral("C|2|01/01/2025|P2|nota CamposLinea=1")}));
    EXPECT_EQ(Filas(QStringLiteral("LPEDIDOC"), QStringLiteral("Serie, Numero, Linea")),
              QStringList{QStringLiteral("C|2|1|ART1|2,5|30/12/1899 08:00:00")});
    // The wording differs from that for the lines of a refused header: there the order "no se ha
    // grabado", here it "no está en el fichero".
    EXPECT_EQ(Incidencias(), (QStringList{QStringLiteral("1 - Línea omitida A/9/1: su registro no está en el fichero."),
                                          QStringLiteral("2 - Línea omitida B/5/X: su registro no está en el fichero."),
                                          QStringLiteral("3 - Línea omitida B/5/1: su registro no está en el fichero.")}));
    // Nothing asks whether to go on, as no record failed to be stored; the skipped lines are
    // counted in the closing question.
    EXPECT_EQ(Dialogos(), QStringList{QStringLiteral("C|Se han producido incidencias en el proceso. Se han omitido 3 líneas de "
                                                     "registros no grabados. ¿Desea ver los detalles?")});
}

// A file another program wrote in UTF-8, with or without its byte-order mark, is stored as it
// was written; a Windows-1252 file as before. The encoding is the whole file's: a character
// cut by the end of a block of the reading is still one character.
TEST_F(IntercambioTest, AFileInUtf8IsStoredAsWritten)
{
    const QByteArray bom("\xEF\xBB\xBF");
    const QByteArray linea = QStringLiteral("D|1|0|01/02/2024|Peña|Año|\r\n").toUtf8();
    const QByteArray inicio = "D|2|0|01/02/2024|LARGO|";
    // Places the first byte of "ñ" at the end of a 64 KiB block. inicio has 23 bytes, so 65,536 -
    // 1 - 23 = 65,512 letters follow it, and the two bytes of "ñ" fall at offsets 65,535 and
    // 65,536.
    const QString largo = QString(64 * 1024 - 1 - inicio.size(), u'a') + QStringLiteral("ñ fin");
    // One file and the rows it must leave in PEDIDOC; que names the case in a failure message.
    struct Caso
    {
        const char *que;
        QByteArray bytes;
        QStringList pedidos;
    };
    // The first three files bring the same order and must leave the same row. In the third the
    // mark stands before "CamposCabecera=", which must still be recognised as a format line. The
    // last file has D/2 before D/1, but the query returns them by number.
    const Caso casos[] = {
        {"UTF-8", linea, {QStringLiteral("D|1|01/02/2024|Peña|Año")}},
        {"UTF-8 with its mark", bom + linea, {QStringLiteral("D|1|01/02/2024|Peña|Año")}},
        {"UTF-8 with its mark before the format line",
         bom + QStringLiteral("CamposCabecera=Serie|Numero|0|Fecha|Proveedor|Observaciones|\r\n").toUtf8() + linea,
         {QStringLiteral("D|1|01/02/2024|Peña|Año")}},
        {"Windows-1252", Cp1252::encode(QStringLiteral("D|1|0|01/02/2024|Peña|Año 12,5 €|\r\n")),
         {QStringLiteral("D|1|01/02/2024|Peña|Año 12,5 €")}},
        {"UTF-8 cut by a block", inicio + (largo + QStringLiteral("|\r\n")).toUtf8() + linea,
         {QStringLiteral("D|1|01/02/2024|Peña|Año"), QStringLiteral("D|2|01/02/2024|LARGO|") + largo}},
    };
    for (const Caso &c : casos) {
        // The cases share the key D/1, so an order left from one case would make the next be
        // refused.
        Vaciar();
        const QString archivo = Ruta(QStringLiteral("PEDIDOSC.TXT"));
        EscribirBytes(archivo, c.bytes);
        modulo->ImportarRegistros(cab, lin, archivo, QStringLiteral("SinDialogo"));
        EXPECT_EQ(Filas(QStringLiteral("PEDIDOC"), QStringLiteral("Serie, Numero")), c.pedidos) << c.que;
        // The dialogs are not cleared between cases, so a message from one would also show in
        // those after it.
        EXPECT_TRUE(Dialogos().isEmpty()) << c.que << ": " << Dialogos().join(u'\n').toStdString();
    }
    // What the program writes stays Windows-1252.
    const QString archivo = Ruta(QStringLiteral("EXPORTADO.TXT"));
    // Sends out the rows left by the last case. Without format lines the file starts with D/1.
    modulo->ExportarRegistros(cab, lin, archivo, QStringLiteral("SinDialogo,SinFormatoCampos"));
    const QByteArray exportado = Leer(archivo);
    EXPECT_TRUE(exportado.startsWith("D|1|0|01/02/2024|Pe\xF1" "a|A\xF1" "o|\r\n"));
    // C3 B1 is "ñ" in UTF-8; the one in the long value must have gone out as the single byte F1.
    // The search for "|aaa" makes sure that the long value is in the file.
    EXPECT_TRUE(exportado.contains("|aaa") && !exportado.contains("\xC3\xB1")) << "no UTF-8";
}

// Input that is no exchange file stores nothing: an empty file says nothing, anything else
// is reported line by line.
TEST_F(IntercambioTest, AFileOfNoRecordsStoresNothing)
{
    QByteArray largo = QStringLiteral("D|3|0|01/02/2024|Peña|").toUtf8();
    // Puts 64 MiB behind a valid beginning. The incident still has to name D/3, so the key must be
    // available even when the line is refused for its length.
    largo += QByteArray(64 * 1024 * 1024, 'x') + "|\r\n";
    struct Caso
    {
        const char *que;
        QByteArray bytes;
        const char *incidencia; // the first; none when null
    };
    const Caso casos[] = {
        {"empty", QByteArray(), nullptr},
        {"binary", QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\x01\xF4\xC3|\xFF\xFE\0", 25),
         "1 - Error grabando el registro/línea \u2030PNG/. Motivo: La línea tiene 1 datos y se esperaban 6."},
        {"UTF-16", encodeText(QStringLiteral("D|1|0|01/02/2024|Peña|Año|\r\n"), TextEncoding::Utf16LE),
         "1 - Error grabando el registro/línea "},
        {"a line over the longest", largo, "1 - Error grabando el registro D/3. Motivo: La línea excede la longitud máxima."},
        {"marked UTF-8, written in Windows-1252", QByteArray("\xEF\xBB\xBF") + Cp1252::encode(QStringLiteral("D|4|0|01/02/2024|Peña|Año|\r\n")),
         "1 - Error grabando el registro D/4. Motivo: La línea tiene caracteres que no son UTF-8, la codificación del fichero."},
    };
    for (const Caso &c : casos) {
        Vaciar();
        // Incidencias reads the latest viewing, which could otherwise be that of the case before.
        // The dialogs are not cleared, so the empty file, which expects none, has to stay the
        // first case.
        vistos.clear();
        const QString archivo = Ruta(QStringLiteral("MALO.TXT"));
        EscribirBytes(archivo, c.bytes);
        modulo->ImportarRegistros(cab, lin, archivo, QStringLiteral("SinDialogo"));
        EXPECT_TRUE(Filas(QStringLiteral("PEDIDOC"), QStringLiteral("Serie, Numero")).isEmpty()) << c.que;
        EXPECT_TRUE(Filas(QStringLiteral("LPEDIDOC"), QStringLiteral("Serie, Numero, Linea")).isEmpty()) << c.que;
        if (!c.incidencia) {
            EXPECT_TRUE(vistos.isEmpty()) << c.que;
            EXPECT_TRUE(Dialogos().isEmpty()) << c.que;
        } else {
            // value(0) gives an empty text when there are no incidents, so the check fails with
            // its message instead of reading beyond the list.
            EXPECT_TRUE(Incidencias().value(0).startsWith(QString::fromUtf8(c.incidencia)))
                << c.que << ": " << Incidencias().join(u'\n').toStdString();
        }
    }
}

TEST_F(IntercambioTest, NoAtTheFirstFailureStopsTheImport)
{
    Vaciar();
    const QString archivo = Ruta(QStringLiteral("PARAR.TXT"));
    // Without a line table there is no marker and a record has 5 values. The first has a bad
    // number; C/2 is good and would be stored if the import went on.
    Escribir(archivo, QStringLiteral("C|x|||Mal|\r\nC|2|||Bien|\r\n"));
    nucleo.respuestaDialogo = QStringLiteral("NO");
    modulo->ImportarRegistros(cab, nullptr, archivo, QStringLiteral("SinDialogo"));
    EXPECT_TRUE(Filas(QStringLiteral("PEDIDOC"), QStringLiteral("Serie, Numero")).isEmpty());
    // The fixed answer "NO" would also turn down an offer to see the details.
    EXPECT_TRUE(vistos.isEmpty());
}

TEST_F(IntercambioTest, TheErrorListStopsGrowingAfter1001Entries)
{
    Vaciar();
    QString texto;
    // Numero gets a text in each record, from "n0" to "n1001", so 1002 records fail.
    for (int i = 0; i < 1002; ++i) texto += QStringLiteral("D|n%1|0|||x|\r\n").arg(i);
    const QString archivo = Ruta(QStringLiteral("MUCHOS.TXT"));
    Escribir(archivo, texto);
    modulo->ImportarRegistros(cab, lin, archivo, QStringLiteral("SinDialogo"));
    const QStringList incidencias = Incidencias();
    // 1001 numbered entries and one notice. The failure of "n1001" would be entry 1002, and the
    // notice stands in its place.
    ASSERT_EQ(incidencias.size(), 1002);
    EXPECT_TRUE(incidencias[1000].startsWith(QStringLiteral("1001 - Error grabando el registro D/n1000. ")));
    EXPECT_EQ(incidencias.last(), QStringLiteral("¡Hay demasiados errores!"));
}

TEST_F(IntercambioTest, WithDialogsTheUserChoosesAndSilentlyNothingIsImported)
{
    const QString archivo = Ruta(QStringLiteral("ELEGIDO.TXT"));
    QStringList titulos;
    // Records what the dialog proposes and answers with a different path, so a file under archivo
    // shows that the choice was followed.
    TSaveDialog::AlEjecutar() = [&](TSaveDialog &d) {
        titulos << d.Title() + u'|' + d.FileName();
        d.SetFileName(archivo);
        return true;
    };
    // Answers the question about the format lines, which an export without "SinDialogo" asks.
    nucleo.respuestaDialogo = QStringLiteral("NO");
    modulo->ExportarRegistros(cab, lin, QStringLiteral("PEDIDOSC.TXT"), QString());
    EXPECT_EQ(titulos, QStringList{QStringLiteral("Introducir el Nombre del Fichero de Texto|PEDIDOSC.TXT")});
    EXPECT_EQ(Dialogos(), QStringList{QStringLiteral("C|¿Desea incluir la definición del formato de los campos?")});
    // A missing file would pass here too, since Leer gives nothing for it; the two orders imported
    // at the end show that it was written.
    EXPECT_FALSE(Cp1252::decode(Leer(archivo)).contains(QStringLiteral("Campos"))) << "answered NO";

    Vaciar();
    int abiertos = 0;
    TOpenDialog::AlEjecutar() = [&](TOpenDialog &d) {
        ++abiertos;
        d.SetFileName(archivo);
        return true;
    };
    // In the silent grade the import does not open the dialog, returns an empty name and stores
    // nothing, although the file passed to it exists.
    nucleo.grado = QStringLiteral("Silenciosa");
    EXPECT_EQ(modulo->ImportarRegistros(cab, lin, archivo, QString()), QString());
    EXPECT_EQ(abiertos, 0);
    EXPECT_TRUE(Filas(QStringLiteral("PEDIDOC"), QStringLiteral("Serie")).isEmpty());

    nucleo.grado.clear();
    nucleo.respuestaDialogo = QStringLiteral("SI");
    // The result is the path chosen in the dialog and not the name passed in.
    EXPECT_EQ(modulo->ImportarRegistros(cab, lin, QStringLiteral("PEDIDOSC.TXT"), QString()), archivo);
    EXPECT_EQ(abiertos, 1);
    EXPECT_EQ(Filas(QStringLiteral("PEDIDOC"), QStringLiteral("Serie")).size(), 2);
}

TEST_F(IntercambioTest, NuevoKeepsTheKeyTheNewRecordReceived)
{
    auto destino = std::make_unique<TClientDataSet>();
    destino->FieldDefs().Add(QStringLiteral("Codigo"), TFieldType::ftInteger);
    destino->FieldDefs().Add(QStringLiteral("Nombre"), TFieldType::ftString, 20);
    destino->CreateDataSet();
    // Gives 77 to a new record; the 5 from the file must replace it, because without a key Codigo
    // is a field like the others.
    destino->OnNewRecord = [](TDataSet *ds) { ds->FieldByName(QStringLiteral("Codigo"))->SetAsInteger(77); };
    const QString archivo = Ruta(QStringLiteral("NUEVO.TXT"));
    Escribir(archivo, QStringLiteral("5|Cinco|\r\n"));
    // Without a key index every field is filled, with "Nuevo" too (n is 0).
    modulo->ImportarRegistros(destino.get(), nullptr, archivo, QStringLiteral("SinDialogo,Nuevo"));
    destino->First();
    EXPECT_EQ(destino->FieldByName(QStringLiteral("Codigo"))->AsInteger(), 5);

    // On a keyed table the key fields keep what the new record received.
    Vaciar();
    // There is no marker, as no line table is passed. The key Z/9 differs from N/100, so the
    // result shows which of the two was kept.
    Escribir(archivo, QStringLiteral("Z|9|01/01/2024|NUEVO||\r\n"));
    // Tabla calls Loaded itself; built here step by step, the table has its OnNewRecord handler in
    // place before Loaded and Open.
    auto *nueva = new TKRMTable(&form);
    nueva->setObjectName(QStringLiteral("Table3"));
    nueva->SetDatabaseName(QString());
    nueva->SetTableName(QStringLiteral("PEDIDOC"));
    // Supplies the key when the import starts a record. With "Nuevo" the import then passes over
    // Serie and Numero and fills the other fields.
    nueva->OnNewRecord = [](TDataSet *ds) {
        ds->FieldByName(QStringLiteral("Serie"))->SetAsString(QStringLiteral("N"));
        ds->FieldByName(QStringLiteral("Numero"))->SetAsInteger(100);
    };
    nueva->Loaded();
    nueva->Open();
    modulo->ImportarRegistros(nueva, nullptr, archivo, QStringLiteral("SinDialogo,Nuevo"));
    // The date and Proveedor come from the file, the key from the handler; Z/9 is nowhere in the
    // table.
    EXPECT_EQ(Filas(QStringLiteral("PEDIDOC"), QStringLiteral("Serie")),
              QStringList{QStringLiteral("N|100|01/01/2024|NUEVO|")});
}

} // namespace

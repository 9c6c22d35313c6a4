// Files stored in BLOBTAB: storing and replacing objects, writing them out, their type, and
// pictures shown in and stored from picture controls; a failed store keeps the old object.
#include "tests/genew/GenemoduFixture.h"
#include "tests/genew/ParamGeneralesPrueba.h"
#include "tests/platform/ui/ImagenesPrueba.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/Image.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Pictures need a GUI application.
bool HayAplicacion()
{
    // QApplication keeps referring to argc and argv for as long as it lives, so both need static
    // storage; locals would dangle once this function returned.
    static int argc = 1;
    static char nombre[] = "genew_tests";
    static char *argv[] = {nombre, nullptr};
    // At most one application can exist per process, so an existing one is reused and a new one is
    // never deleted, which leaves it for the tests that follow. If the existing one is a plain
    // QCoreApplication, the cast below gives null and the result is false.
    if (!QCoreApplication::instance()) new QApplication(argc, argv);
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

// Gives each test an empty BLOBTAB and a temporary folder of its own. The helpers put input files
// and written-out objects in dir itself, so whatever appears in CarpetaTemporal comes from the
// module under test.
class ArchivosBLOB : public GenemoduFixture
{
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from this function at once, so nothing below is set up and the test
        // body does not run. A derived SetUp goes on after this one returns and has to check
        // IsSkipped itself.
        if (!HayAplicacion()) GTEST_SKIP() << "needs a widget application";
        GenemoduFixture::SetUp();
        CrearTablaSegunDefinicion(database, QStringLiteral("BLOBTAB"));
        CrearTablaSegunDefinicion(general, QStringLiteral("NOMBTTEM"));
        // Kept before the assignment below replaces it; TearDown puts it back.
        carpetaAnterior = CarpetaTemporal;
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("tmp")));
        CarpetaTemporal = dir.filePath(QStringLiteral("tmp"));
    }
    void TearDown() override
    {
        CarpetaTemporal = carpetaAnterior;
        GenemoduFixture::TearDown();
    }

    // Writes an input file and returns its full path. Truncating lets a test reuse a name with
    // other bytes, and the QFile closes on return, so the content is on disk before the path is
    // used.
    QString Archivo(const QString &nombre, const QByteArray &bytes)
    {
        const QString path = dir.filePath(nombre);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path;
    }
    // An unreadable file gives the same empty array as a file without bytes, so comparing with an
    // empty array does not tell the two apart.
    static QByteArray Contenido(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Columns come back joined by a bar, and no rows give an empty string. A key that holds a bar
    // itself is not marked: DOCUMENTO with key A|15 reads DOCUMENTO|A|15|Foto|Imagen, five pieces
    // from four columns. The condition is pasted into the SQL as it is, so pass only fixed text.
    // The order keeps the result stable.
    QString Filas(const QString &condicion = QStringLiteral("1 = 1"))
    {
        return TModuloDatos::EjecutarSentenciaSQL(
            QStringLiteral("SELECT NombreTabla, ClaveTabla, IdObjeto, TipoObjeto FROM BLOBTAB WHERE ") + condicion
                + QStringLiteral(" ORDER BY NombreTabla, ClaveTabla, IdObjeto"),
            QStringLiteral("Database"), QString());
    }
    // The object written out to a file of the test's own, its bytes.
    QByteArray Objeto(const QString &tabla, const QString &clave, const QString &id)
    {
        const QString path = dir.filePath(QStringLiteral("salida.bin"));
        // Without this, an object that is not found or not written could be taken for the one left
        // by the previous call, since the same path is used each time.
        QFile::remove(path);
        const QString r = modulo->GetArchivoEnBLOBTAB(tabla, clave, id, path);
        // An empty path returned means that there is no such object, and that becomes an empty
        // array. A stored object of zero bytes would look the same here, so tests that need the
        // difference call GetArchivoEnBLOBTAB themselves.
        return r.isEmpty() ? QByteArray() : Contenido(path);
    }

    QString carpetaAnterior;
};

TEST_F(ArchivosBLOB, StoringTwiceKeepsOneRowWithTheSecondFile)
{
    // 255 characters, the longest Nombre that a VARCHAR(255) column takes; it must come back
    // uncut.
    const QString largo(255, u'n');
    ASSERT_TRUE(modulo->SetArchivoEnBLOBTAB(QStringLiteral("dbo.ARTICULO"), QStringLiteral("A1"), QStringLiteral("Ficha"),
                                            QStringLiteral("TXT"), Archivo(QStringLiteral("1.txt"), "primero"),
                                            QStringLiteral("Uno"), QStringLiteral("Primera")));
    // Same object as above although the first call wrote the owner prefix: dbo.ARTICULO is stored
    // as ARTICULO, so both calls meet in one row. The type differs to show that it is replaced
    // along with the bytes and is not part of the key.
    ASSERT_TRUE(modulo->SetArchivoEnBLOBTAB(QStringLiteral("ARTICULO"), QStringLiteral("A1"), QStringLiteral("Ficha"),
                                            QStringLiteral("DOC"), Archivo(QStringLiteral("2.doc"), "segundo"), largo,
                                            QStringLiteral("Segunda")));
    EXPECT_EQ(Filas(), QStringLiteral("ARTICULO|A1|Ficha|DOC"));
    EXPECT_EQ(Objeto(QStringLiteral("ARTICULO"), QStringLiteral("A1"), QStringLiteral("Ficha")), QByteArray("segundo"));
    EXPECT_EQ(TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT Nombre, Descripcion FROM BLOBTAB"),
                                                 QStringLiteral("Database"), QString()),
              largo + QStringLiteral("|Segunda"));
    const TDateTime fecha = StrToDateTime(TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT FechaCreacion FROM BLOBTAB"), QStringLiteral("Database"), QString()));
    // The whole part of a TDateTime is the day and the fraction is the time, so the casts compare
    // only the dates.
    EXPECT_EQ(int(fecha), int(Date()));
    EXPECT_EQ(TModuloDatos::GetTipoObjetoEnBLOBTAB(QStringLiteral("ARTICULO"), QStringLiteral("A1"), QStringLiteral("Ficha")),
              QStringLiteral("DOC"));
    // Another object name or key is another object.
    EXPECT_EQ(TModuloDatos::GetTipoObjetoEnBLOBTAB(QStringLiteral("ARTICULO"), QStringLiteral("A1"), QStringLiteral("Otra")),
              QString());
    // A missing object is an ordinary result: an empty path, with no exception and no dialog.
    EXPECT_EQ(modulo->GetArchivoEnBLOBTAB(QStringLiteral("ARTICULO"), QStringLiteral("A2"), QStringLiteral("Ficha"), QString()),
              QString());
    EXPECT_TRUE(Dialogos().isEmpty());
}

TEST_F(ArchivosBLOB, QuotesInNamesKeysAndTypesAreJustText)
{
    // Joined into a statement as it stands, this key would close its literal, and the variant
    // after the bar would end the statement, delete the rows and comment out the rest. The bar is
    // also the character that joins key fields, and must stay plain text here.
    const QString clave = QStringLiteral("O'Brien|1'; DELETE FROM BLOBTAB; --");
    const QString id = QStringLiteral("Id'x");
    // This row is the witness: it is stored first and read back at the end, so a deletion smuggled
    // in through the other key would show.
    ASSERT_TRUE(modulo->SetArchivoEnBLOBTAB(QStringLiteral("CLIENTE"), QStringLiteral("otro"), QStringLiteral("Foto"),
                                            QStringLiteral("TXT"), Archivo(QStringLiteral("o.txt"), "otro"), QString(), QString()));
    // Table, key, object name, type, name and description each carry a quote, so one value left
    // unescaped is enough to fail the store or the reading.
    ASSERT_TRUE(modulo->SetArchivoEnBLOBTAB(QStringLiteral("CLI'ENTE"), clave, id, QStringLiteral("T'XT"),
                                            Archivo(QStringLiteral("c.txt"), "comillas"), QStringLiteral("N'o"),
                                            QStringLiteral("D'e")));
    EXPECT_EQ(Objeto(QStringLiteral("CLI'ENTE"), clave, id), QByteArray("comillas"));
    EXPECT_EQ(Objeto(QStringLiteral("CLIENTE"), QStringLiteral("otro"), QStringLiteral("Foto")), QByteArray("otro"));
    EXPECT_EQ(TModuloDatos::GetTipoObjetoEnBLOBTAB(QStringLiteral("CLI'ENTE"), clave, id), QStringLiteral("T'XT"));
    // A type that would name a path gives a plain extension in the temporary folder.
    const QString path = modulo->GetArchivoEnBLOBTAB(QStringLiteral("CLI'ENTE"), clave, id, QString());
    EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(CarpetaTemporal).absoluteFilePath());
    // The type T'XT gives the extension .txt: the quote is dropped and the letters are lowered,
    // while the stored type keeps both, as checked above.
    EXPECT_TRUE(path.endsWith(QLatin1String(".txt"))) << path.toStdString();
    EXPECT_TRUE(Dialogos().isEmpty());
}

TEST_F(ArchivosBLOB, WrittenOutWithoutPathToTheTemporaryFolderNamedByType)
{
    // No bytes, a few bytes, and 20971527 bytes. The 7 odd bytes leave a short tail after any
    // transfer in blocks of a power of two.
    for (const qsizetype tamano : {qsizetype(0), qsizetype(11), qsizetype(20) * 1024 * 1024 + 7}) {
        SCOPED_TRACE(tamano);
        QByteArray bytes(tamano, Qt::Uninitialized);
        // The second term moves the pattern on by one every 4099 bytes, so blocks of 4096 do not
        // repeat and a lost or swapped one is noticed. Byte 3 is 393 & 255 = 137, while byte 4099,
        // exactly 4096 further on, is 138.
        for (qsizetype i = 0; i < tamano; ++i) bytes[i] = char((i * 131 + i / 4099) & 0xff);
        // The key is the same in each round, so each size also replaces the one before it.
        ASSERT_TRUE(modulo->SetArchivoEnBLOBTAB(QStringLiteral("FACTURA"), QStringLiteral("2024|15"), QStringLiteral("PDFEMail"),
                                                QStringLiteral("PDF"), Archivo(QStringLiteral("f.pdf"), bytes), QString(),
                                                QString()));
        const QString path = modulo->GetArchivoEnBLOBTAB(QStringLiteral("FACTURA"), QStringLiteral("2024|15"),
                                                         QStringLiteral("PDFEMail"), QString());
        // This matters for the round of zero bytes: an object that exists but is empty still
        // yields a path, since an empty path means that there is no object.
        ASSERT_FALSE(path.isEmpty());
        EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(CarpetaTemporal).absoluteFilePath());
        // The name is asked for again after the call, so NombreTablaTemporal has to give the same
        // answer for the same module and number. The type PDF becomes .pdf in lower case.
        EXPECT_EQ(QFileInfo(path).fileName(), TModuloDatos::NombreTablaTemporal(modulo.get(), 0) + QStringLiteral(".pdf"));
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both arrays on a mismatch, up
        // to 20 MB each.
        EXPECT_TRUE(Contenido(path) == bytes);
    }
    // Without a type the file has no extension; a separator ending the folder is not doubled.
    CarpetaTemporal += u'/';
    ASSERT_TRUE(modulo->SetArchivoEnBLOBTAB(QStringLiteral("FACTURA"), QStringLiteral("1"), QStringLiteral("Sin"), QString(),
                                            Archivo(QStringLiteral("s"), "x"), QString(), QString()));
    const QString path =
        modulo->GetArchivoEnBLOBTAB(QStringLiteral("FACTURA"), QStringLiteral("1"), QStringLiteral("Sin"), QString());
    // The whole string is compared, not a path tidied by QFileInfo, so a doubled separator would
    // fail here.
    EXPECT_EQ(path, CarpetaTemporal + TModuloDatos::NombreTablaTemporal(modulo.get(), 0));
    EXPECT_EQ(Contenido(path), QByteArray("x"));
}

TEST_F(ArchivosBLOB, AFailedStoreKeepsThePreviousObjectAndRaises)
{
    // A table that refuses one type of object.
    Ejecutar(QStringLiteral("DROP TABLE BLOBTAB"));
    // Takes the place of the table made in SetUp, with the same key of three columns. The CHECK
    // refuses only the type MALO; other types and NULL pass. That makes the store fail at the row
    // itself, after the file has been read, which a missing file cannot do.
    Ejecutar(QStringLiteral("CREATE TABLE BLOBTAB (NombreTabla VARCHAR(30) NOT NULL, ClaveTabla VARCHAR(136) NOT NULL, "
                            "IdObjeto VARCHAR(60) NOT NULL, TipoObjeto VARCHAR(10) NULL CHECK (TipoObjeto <> 'MALO'), "
                            "Nombre VARCHAR(255) NULL, Descripcion TEXT NULL, FechaCreacion DATETIME NULL, "
                            "HoraCreacion DATETIME NULL, Objeto VARBINARY(MAX) NULL, "
                            "CONSTRAINT BLOBTAB_Clave1 PRIMARY KEY (NombreTabla, ClaveTabla, IdObjeto))"));
    ASSERT_TRUE(modulo->SetArchivoEnBLOBTAB(QStringLiteral("ARTICULO"), QStringLiteral("A1"), QStringLiteral("Ficha"),
                                            QStringLiteral("TXT"), Archivo(QStringLiteral("1.txt"), "antiguo"), QString(),
                                            QString()));
    // The file does not exist, so the failure comes from opening it and must leave the row as it
    // was.
    EXPECT_THROW(modulo->SetArchivoEnBLOBTAB(QStringLiteral("ARTICULO"), QStringLiteral("A1"), QStringLiteral("Ficha"),
                                             QStringLiteral("TXT"), dir.filePath(QStringLiteral("no_existe.txt")), QString(),
                                             QString()),
                 EFOpenError);
    EXPECT_EQ(Objeto(QStringLiteral("ARTICULO"), QStringLiteral("A1"), QStringLiteral("Ficha")), QByteArray("antiguo"));

    // A row the table refuses rolls the deletion back.
    EXPECT_ANY_THROW(modulo->SetArchivoEnBLOBTAB(QStringLiteral("ARTICULO"), QStringLiteral("A1"), QStringLiteral("Ficha"),
                                                 QStringLiteral("MALO"), Archivo(QStringLiteral("2.txt"), "nuevo"), QString(),
                                                 QString()));
    EXPECT_EQ(Objeto(QStringLiteral("ARTICULO"), QStringLiteral("A1"), QStringLiteral("Ficha")), QByteArray("antiguo"));
    // With no transaction open beforehand, the store has to close the one it works in even when it
    // fails; left open, it would take in the statements that follow.
    EXPECT_FALSE(database.InTransaction());

    // Inside the caller's unit of work the failure reaches the caller, who rolls it back.
    database.BeginTrans();
    EXPECT_ANY_THROW(modulo->SetArchivoEnBLOBTAB(QStringLiteral("ARTICULO"), QStringLiteral("A1"), QStringLiteral("Ficha"),
                                                 QStringLiteral("MALO"), Archivo(QStringLiteral("2.txt"), "nuevo"), QString(),
                                                 QString()));
    // The store must not end a transaction that it did not begin, because that would also undo or
    // confirm the caller's other work.
    EXPECT_TRUE(database.InTransaction());
    database.RollbackTrans();
    // The old object is only promised again after the caller's rollback; between the failure and
    // that point its row may already be deleted.
    EXPECT_EQ(Objeto(QStringLiteral("ARTICULO"), QStringLiteral("A1"), QStringLiteral("Ficha")), QByteArray("antiguo"));
    EXPECT_TRUE(Dialogos().isEmpty());
}

TEST_F(ArchivosBLOB, AnotherDatabaseOnlyByAPlainName)
{
    // Opened on the fixture's own folder, so EMP2 lies beside the database that the module works
    // with.
    auto srv = server::Server::open(dir.path());
    srv->createDatabase(QStringLiteral("EMP2"));
    TKRMDatabase emp2;
    Conectar(emp2, QStringLiteral("Emp2"), QStringLiteral("EMP2"), QStringLiteral("SRV_") + dir.path());
    CrearTablaSegunDefinicion(emp2, QStringLiteral("BLOBTAB"));
    // Same table, key and object name as the row stored next through the module. Only the bytes
    // differ, so they alone tell which database was read.
    emp2.Execute(QStringLiteral("INSERT INTO BLOBTAB (NombreTabla, ClaveTabla, IdObjeto, TipoObjeto, Objeto) "
                                "VALUES ('ARTICULO', 'A1', 'Ficha', 'TXT', :Objeto)"),
                 {{QStringLiteral("Objeto"), Variant(QByteArray("de EMP2"))}});
    ASSERT_TRUE(modulo->SetArchivoEnBLOBTAB(QStringLiteral("ARTICULO"), QStringLiteral("A1"), QStringLiteral("Ficha"),
                                            QStringLiteral("TXT"), Archivo(QStringLiteral("1.txt"), "de EMP1"), QString(),
                                            QString()));

    // The first part of a three-part name chooses the database and the last one the table; a bare
    // name stays in the module's own database.
    EXPECT_EQ(Objeto(QStringLiteral("EMP2.dbo.ARTICULO"), QStringLiteral("A1"), QStringLiteral("Ficha")), QByteArray("de EMP2"));
    EXPECT_EQ(Objeto(QStringLiteral("ARTICULO"), QStringLiteral("A1"), QStringLiteral("Ficha")), QByteArray("de EMP1"));
    // The first name has a plain database part, but its table part holds a quote and a condition
    // that is true for every row; it must be taken as text and match nothing. The next three carry
    // punctuation, a blank or brackets that do not belong in a plain name. The last is plain but
    // names a database that this test does not create. All of them must end as no object, without
    // an exception.
    for (const char *nombre : {"EMP2.dbo.ARTICULO' OR '1'='1", "EMP1.dbo.ARTICULO; DROP TABLE BLOBTAB.dbo.X",
                               "EMP2 BLOBTAB;--.dbo.ARTICULO", "[EMP2].dbo.ARTICULO", "EMP9.dbo.ARTICULO"}) {
        SCOPED_TRACE(nombre);
        EXPECT_EQ(Objeto(QString::fromLatin1(nombre), QStringLiteral("A1"), QStringLiteral("Ficha")), QByteArray());
    }
    // BLOBTAB still exists and keeps its single row, so none of the names above was run as SQL.
    EXPECT_EQ(Filas(), QStringLiteral("ARTICULO|A1|Ficha|TXT"));
    EXPECT_TRUE(Dialogos().isEmpty());
}

TEST_F(ArchivosBLOB, PicturesShowByTheirContent)
{
    TImage foto;
    foto.LoadFromBytes(BytesImagen("PNG"));
    // A JPEG stored as "Imagen" shows; so does a PNG; a GIF and no object leave the control empty.
    const struct
    {
        // Used as the object's key and as the trace label. It has to differ between cases, or a
        // later store would replace an earlier one.
        const char *clave;
        QByteArray bytes;
        bool muestra;
    } casos[] = {{"J", BytesImagen("JPEG"), true}, {"P", BytesImagen("PNG"), true}, {"B", BytesImagen("BMP"), true},
                 {"G", BytesGIF(), false},         {"T", QByteArray("texto"), false}};
    // All cases share the type Imagen and a file name without extension, so nothing but the bytes
    // can tell the format.
    for (const auto &c : casos)
        ASSERT_TRUE(modulo->SetArchivoEnBLOBTAB(QStringLiteral("ARTICULO"), QString::fromLatin1(c.clave), QStringLiteral("Foto"),
                                                QStringLiteral("Imagen"), Archivo(QStringLiteral("imagen"), c.bytes),
                                                QString(), QString()));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.clave);
        // The control starts each round with a picture in it. For the GIF and the text, being
        // empty afterwards then proves that the call cleared it, not that it was never filled.
        foto.LoadFromBytes(BytesImagen("PNG"));
        TModuloDatos::GetFotoEnBLOBTAB(QStringLiteral("ARTICULO"), QString::fromLatin1(c.clave), QStringLiteral("Foto"), &foto);
        EXPECT_EQ(!foto.Empty(), c.muestra);
    }
    TModuloDatos::GetFotoEnBLOBTAB(QStringLiteral("ARTICULO"), QStringLiteral("X"), QStringLiteral("Foto"), &foto);
    EXPECT_TRUE(foto.Empty());
    // No trial copies are left in the temporary folder.
    EXPECT_TRUE(QDir(CarpetaTemporal).entryList(QDir::Files).isEmpty());
}

TEST_F(ArchivosBLOB, ReplacingAPictureByName)
{
    TImage foto;
    const QByteArray jpeg = BytesImagen("JPEG");
    // One call both stores the file and shows it in foto, which starts out empty. The database and
    // owner prefixes are dropped from the stored table name; the object name Foto and the type
    // Imagen are set by the call and not taken from the file's extension.
    modulo->SetFotoEnBLOBTAB(QStringLiteral("EMP1.dbo.OPERARIO"), QStringLiteral("7"), &foto,
                             Archivo(QStringLiteral("foto.jpg"), jpeg));
    EXPECT_FALSE(foto.Empty());
    EXPECT_EQ(Filas(), QStringLiteral("OPERARIO|7|Foto|Imagen"));
    // The file's own bytes are stored. A picture decoded and encoded again would not match them.
    EXPECT_EQ(Objeto(QStringLiteral("OPERARIO"), QStringLiteral("7"), QStringLiteral("Foto")), jpeg);
    EXPECT_EQ(TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT Nombre, Descripcion FROM BLOBTAB"),
                                                 QStringLiteral("Database"), QString()),
              QStringLiteral("|"));

    // A file that cannot be read, or a picture in another format, keeps the stored picture.
    EXPECT_THROW(modulo->SetFotoEnBLOBTAB(QStringLiteral("OPERARIO"), QStringLiteral("7"), &foto,
                                          dir.filePath(QStringLiteral("no_existe.png"))),
                 EFOpenError);
    // The file can be read, so this failure is about its format. It has to come without losing the
    // stored picture, as the check below shows.
    EXPECT_THROW(modulo->SetFotoEnBLOBTAB(QStringLiteral("OPERARIO"), QStringLiteral("7"), &foto,
                                          Archivo(QStringLiteral("foto.gif"), BytesGIF())),
                 EInvalidGraphic);
    EXPECT_EQ(Objeto(QStringLiteral("OPERARIO"), QStringLiteral("7"), QStringLiteral("Foto")), jpeg);

    // The path as characters.
    const QByteArray png = BytesImagen("PNG");
    const QByteArray ruta = Archivo(QStringLiteral("foto.png"), png).toUtf8();
    // Here the path goes in as UTF-8 characters instead of a QString, and the PNG replaces the
    // JPEG in the same row.
    modulo->SetFotoEnBLOBTAB(QStringLiteral("OPERARIO"), QStringLiteral("7"), &foto, ruta.constData());
    EXPECT_EQ(Objeto(QStringLiteral("OPERARIO"), QStringLiteral("7"), QStringLiteral("Foto")), png);

    // An empty path removes the picture and stores nothing; an empty table name does nothing.
    modulo->SetFotoEnBLOBTAB(QString(), QStringLiteral("7"), &foto, Archivo(QStringLiteral("otra.png"), png));
    // The row of key 7 is untouched although the call gave that key and a valid picture.
    EXPECT_EQ(Filas(), QStringLiteral("OPERARIO|7|Foto|Imagen"));
    modulo->SetFotoEnBLOBTAB(QStringLiteral("OPERARIO"), QStringLiteral("7"), &foto, QString());
    EXPECT_EQ(Filas(), QString());
    EXPECT_TRUE(Dialogos().isEmpty());
}

// The picture of a record through open data sets: the owner's table and a query over its
// picture in BLOBTAB.
class FotoConDatos : public ArchivosBLOB
{
protected:
    // Leaves both data sets open on the same record: tabla on the owner's row and blobtab on the
    // place where its picture goes.
    void SetUp() override
    {
        ArchivosBLOB::SetUp();
        // A skip in the base class returns only from the base SetUp. Without this line the
        // statements below would run on a fixture that was never prepared.
        if (IsSkipped()) return;
        // The key has two fields, text and number, so that joining them in key order can be
        // tested: Serie A and Numero 15 give A|15.
        Ejecutar(QStringLiteral("CREATE TABLE DOCUMENTO (Serie VARCHAR(5) NOT NULL, Numero INT NOT NULL, Nombre VARCHAR(20) NULL, "
                                "CONSTRAINT DOCUMENTO_Clave1 PRIMARY KEY (Serie, Numero))"));
        // The table stands on its first row after opening, A with 15, which is the record that the
        // query below looks for. The second row is there to show up a key taken from the wrong
        // record.
        Ejecutar(QStringLiteral("INSERT INTO DOCUMENTO VALUES ('A', 15, 'Uno'), ('B', 2, 'Dos')"));
        tabla = new TKRMTable(&form);
        tabla->setObjectName(QStringLiteral("Documento"));
        tabla->SetDatabaseName(QString());
        tabla->SetTableName(QStringLiteral("DOCUMENTO"));
        tabla->Loaded();
        tabla->Open();
        blobtab = new TKRMQuery(&form);
        blobtab->setObjectName(QStringLiteral("Blobtab"));
        blobtab->SetDatabaseName(QString());
        blobtab->SetRequestLive(true);
        // The key is fixed text and does not follow tabla, so a test that moves tabla to another
        // record has to change this query too.
        blobtab->SetSQLText(QStringLiteral("SELECT * FROM BLOBTAB WHERE NombreTabla = 'DOCUMENTO' AND ClaveTabla = 'A|15' "
                                           "AND IdObjeto = 'Foto'"));
        // Opened while BLOBTAB is still empty, so it starts without rows; the tests then see
        // whether it keeps up with what is stored.
        blobtab->Open();
    }

    QObject form;
    TKRMTable *tabla = nullptr;
    TKRMQuery *blobtab = nullptr;
};

TEST_F(FotoConDatos, KeyFieldsJoinedByBarAndThePictureShown)
{
    TImage foto;
    const QByteArray jpeg = BytesImagen("JPEG");
    // This overload is given no table name or key: it takes DOCUMENTO and the key values from the
    // current record of tabla.
    modulo->SetFotoEnBLOBTAB(tabla, blobtab, &foto, Archivo(QStringLiteral("f.jpg"), jpeg));
    EXPECT_FALSE(foto.Empty());
    EXPECT_EQ(Filas(), QStringLiteral("DOCUMENTO|A|15|Foto|Imagen"));
    EXPECT_EQ(Objeto(QStringLiteral("DOCUMENTO"), QStringLiteral("A|15"), QStringLiteral("Foto")), jpeg);

    // Again: the row is replaced; an unreadable file keeps it.
    const QByteArray png = BytesImagen("PNG");
    // The stored type stays Imagen when a PNG replaces a JPEG, so the check of the bytes below is
    // what proves the replacement.
    modulo->SetFotoEnBLOBTAB(tabla, blobtab, &foto, Archivo(QStringLiteral("f.png"), png));
    EXPECT_THROW(modulo->SetFotoEnBLOBTAB(tabla, blobtab, &foto, dir.filePath(QStringLiteral("no.png"))), EFOpenError);
    EXPECT_EQ(Filas(), QStringLiteral("DOCUMENTO|A|15|Foto|Imagen"));
    EXPECT_EQ(Objeto(QStringLiteral("DOCUMENTO"), QStringLiteral("A|15"), QStringLiteral("Foto")), png);
    // The query that stayed open must show one row as well, not the old one beside the new.
    EXPECT_EQ(blobtab->RecordCount(), 1);

    // An empty path removes it.
    modulo->SetFotoEnBLOBTAB(tabla, blobtab, &foto, QString());
    EXPECT_EQ(Filas(), QString());
    // Neither the failed store nor the removal may leave a transaction open.
    EXPECT_FALSE(database.InTransaction());
}

TEST_F(FotoConDatos, ABoundPictureControlTakesThePicture)
{
    // Declared before the control, so it is destroyed after it; blobtab belongs to the fixture and
    // outlives both.
    TDataSource fuente;
    fuente.SetDataSet(blobtab);
    TDBImage foto;
    foto.SetDataSource(&fuente);
    foto.SetDataField(QStringLiteral("Objeto"));
    // The bound field has no row behind it yet, so there is nothing to show.
    EXPECT_TRUE(foto.Empty());
    const QByteArray bmp = BytesImagen("BMP");
    // The same call as with a plain TImage, but this control is also tied to the Objeto field of
    // the query being changed. The picture has to be there once the call returns, with no refresh
    // by the caller.
    modulo->SetFotoEnBLOBTAB(tabla, blobtab, &foto, Archivo(QStringLiteral("f.bmp"), bmp));
    EXPECT_FALSE(foto.Empty());
    // Showing the picture in a bound control must not write a converted copy back into the field.
    EXPECT_EQ(Objeto(QStringLiteral("DOCUMENTO"), QStringLiteral("A|15"), QStringLiteral("Foto")), bmp);
}

} // namespace

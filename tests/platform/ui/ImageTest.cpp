// Picture controls: formats told by content and limited to BMP, JPEG and PNG, and the bound
// control writing a new picture's bytes into its field.
#include "DBPrueba.h"
#include "ImagenesPrueba.h"

#include "platform/db/BlobFields.h"
#include "platform/ui/Image.h"

#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

// Each case goes through both entrances, bytes in memory and a file on disk, and both must agree
// on whether it is a picture.
TEST(Imagen, OnlyBmpJpegAndPngAreTakenWhateverTheName)
{
    if (!AplicacionControles()) GTEST_SKIP() << "needs a widget application";
    const struct
    {
        QByteArray bytes;
        bool imagen;
    } casos[] = {
        {BytesImagen("BMP"), true},
        {BytesImagen("JPEG"), true},
        {BytesImagen("PNG"), true},
        {BytesGIF(), false},
        {QByteArray("%PDF-1.4 no picture"), false},
        {BytesImagen("PNG").left(20), false}, // cut short
        {QByteArray(), false},
    };
    // If Qt could not read GIF at all, the refusal would only show a missing decoder and not the
    // control's own limit on formats.
    ASSERT_TRUE(QImageReader::supportedImageFormats().contains("gif")) << "the GIF case needs Qt's GIF reader";
    QTemporaryDir dir;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.bytes.left(4).toStdString());
        EXPECT_EQ(!ImagenDeBytes(c.bytes).isNull(), c.imagen);
        // A file named as another format is read by its content.
        const QString path = dir.filePath(QStringLiteral("foto.bmp"));
        QFile f(path);
        // Every case reuses the same path, so the file is truncated; leftovers of a longer picture
        // would spoil the shorter ones. It is closed before loading so that all bytes are on disk.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        TImage foto;
        // The control starts with a good picture, so that a refused file must be seen to empty it.
        // A fresh control would be empty anyway and prove nothing.
        foto.LoadFromBytes(BytesImagen("PNG"));
        EXPECT_EQ(foto.LoadFromFile(path), c.imagen);
        EXPECT_EQ(foto.Empty(), !c.imagen);
        EXPECT_EQ(foto.pixmap().isNull(), !c.imagen);
        if (c.imagen) {
            EXPECT_EQ(foto.Picture().size(), QSize(2, 1));
        }
    }
    TImage foto;
    EXPECT_FALSE(foto.LoadFromFile(dir.filePath(QStringLiteral("no_existe.png"))));
    EXPECT_TRUE(foto.Empty());
    foto.LoadFromBytes(BytesImagen("BMP"));
    foto.Clear();
    EXPECT_TRUE(foto.Empty());
}

// A chain of data set, data source and bound picture control over three records: a JPEG, a GIF and
// an empty field. It starts on the JPEG.
class ImagenDatos : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // TearDown still runs after a skip here; its resets do nothing on empty pointers.
        if (!AplicacionControles()) GTEST_SKIP() << "needs a widget application";
        ds = std::make_unique<TClientDataSet>();
        ds->FieldDefs().Add(QStringLiteral("Codigo"), TFieldType::ftInteger, 0, true);
        ds->FieldDefs().Add(QStringLiteral("Objeto"), TFieldType::ftBlob);
        ds->CreateDataSet();
        for (const auto &[codigo, bytes] : {std::pair{1, BytesImagen("JPEG")}, std::pair{2, BytesGIF()}, std::pair{3, QByteArray()}}) {
            ds->Append();
            ds->FieldByName(QStringLiteral("Codigo"))->SetAsInteger(codigo);
            if (!bytes.isEmpty()) ds->FieldByName(QStringLiteral("Objeto"))->SetAsBytes(bytes);
            ds->Post();
        }
        ds->First();
        fuente = std::make_unique<TDataSource>();
        fuente->SetDataSet(ds.get());
        foto = std::make_unique<TDBImage>();
        foto->SetDataSource(fuente.get());
        foto->SetDataField(QStringLiteral("Objeto"));
    }
    void TearDown() override
    {
        // Released from the control back to the data set, because each one points to the next
        // without owning it.
        foto.reset();
        fuente.reset();
        ds.reset();
    }
    TField *Objeto() { return ds->FieldByName(QStringLiteral("Objeto")); }

    std::unique_ptr<TClientDataSet> ds;
    std::unique_ptr<TDataSource> fuente;
    std::unique_ptr<TDBImage> foto;
};

TEST_F(ImagenDatos, ShowsTheFieldsPictureRecordByRecord)
{
    EXPECT_FALSE(foto->Empty());
    ds->Next();
    EXPECT_TRUE(foto->Empty()); // a GIF
    ds->Next();
    EXPECT_TRUE(foto->Empty()); // nothing stored
    ds->First();
    EXPECT_FALSE(foto->Empty());
    // Closing the data set must also clear the control, or it would go on showing a record that is
    // no longer there.
    ds->Close();
    EXPECT_TRUE(foto->Empty());
}

TEST_F(ImagenDatos, ANewPictureGoesIntoTheFieldAsItsBytes)
{
    const QByteArray png = BytesImagen("PNG", Qt::blue);
    // The last record is the one with an empty field. Loading the picture puts the data set in
    // edit by itself; the test never calls Edit.
    ds->Last();
    ASSERT_TRUE(foto->LoadFromBytes(png));
    EXPECT_EQ(ds->State(), TDataSetState::dsEdit);
    EXPECT_FALSE(foto->Empty());
    ds->Post();
    // The field receives the file's bytes as given, not the picture encoded again.
    EXPECT_EQ(Objeto()->AsBytes(), png);

    // A GIF is refused and changes nothing.
    ds->First();
    const QByteArray antes = Objeto()->AsBytes();
    // The refusal must come before the data set enters edit. The old picture stays on screen,
    // unlike the plain control, which a refused file leaves empty.
    EXPECT_FALSE(foto->LoadFromBytes(BytesGIF()));
    EXPECT_EQ(ds->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Objeto()->AsBytes(), antes);
    EXPECT_FALSE(foto->Empty());
}

TEST_F(ImagenDatos, AReadOnlyControlTakesNoPicture)
{
    foto->SetReadOnly(true);
    // Refused although the PNG is valid, with neither the record's state nor its bytes touched.
    EXPECT_FALSE(foto->LoadFromBytes(BytesImagen("PNG")));
    EXPECT_EQ(ds->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Objeto()->AsBytes(), BytesImagen("JPEG"));
}

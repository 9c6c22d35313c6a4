// The contact persons form for suppliers 120 "ACME" and 121: the caption by owner, the owner's
// contacts alone in the list and the search, the code unique within its owner, a new Codigo at
// every save, the photo dropped, shown and removed with its contact, the lock "Nuevo Contacto"
// let go after a refused save, a deletion that fails kept whole, and the mail, web and help
// commands.
#include "tests/genew/EmpresaActivaPrueba.h"
#include "tests/platform/server/ChildProcess.h"
#include "tests/support/CapturaPrueba.h"

#include "genew/datos/KRMQuery.h"
#include "genew/dialogos/Genebusq.h"
#include "genew/dialogos/Genecont.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduHooks.h"
#include "genew/modulo/RegistroFormularios.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/ui/AperturaExterna.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Image.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QDragEnterEvent>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QPointer>
#include <QUrl>

#include <memory>

namespace {

// Holds the rows the tests share. Suppliers 120 and 121 exist, 120 owns C1 and C2, and carrier 120
// owns T1. The same key under two tables makes a filter that looks at the key alone show up at
// once. Each test opens the form through Abrir, answers its dialogs from respuestas, and reads the
// result back with SQL instead of from the form.
class PersonasContacto : public EmpresaActiva
{
protected:
    void SetUp() override
    {
        EmpresaActiva::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so without
        // this check the inserts below would run with no company active.
        if (IsSkipped() || HasFatalFailure()) return;
        // The SQL of the tests names these tables directly, so each one must have been opened by
        // the core first. A failure names the table and ends SetUp before the inserts.
        for (const char *t : {"PROVEEDR", "TRANSPRT", "NALMACEN", "CONTACTO", "BLOBTAB", "LOCKTAB"}) {
            TKRMTable tabla;
            tabla.SetTableName(QString::fromLatin1(t));
            ASSERT_TRUE(nucleo->AperturaTablaOK(&tabla)) << t;
        }
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (120, 'ACME'), (121, 'Otro')"));
        // The numbers 5, 7 and 2 matter. The highest Codigo in the table is 7, so the next number
        // a save gives is 8, as CadaGrabacionDaUnCodigoNuevo expects.
        Contacto(QStringLiteral("PROVEEDR"), QStringLiteral("120"), QStringLiteral("C1"), 5);
        Contacto(QStringLiteral("PROVEEDR"), QStringLiteral("120"), QStringLiteral("C2"), 7);
        Contacto(QStringLiteral("TRANSPRT"), QStringLiteral("120"), QStringLiteral("T1"), 2);
        aperturas.clear();
        // Records the address and answers true, so no mail program or browser is started. The
        // lambda captures the fixture, which is why TearDown must take it out again.
        AperturaExterna() = [this](const QUrl &u) {
            aperturas << u;
            return true;
        };
        // Each dialog takes one answer from the front of the queue. "SI" gives mrYes; another text
        // or an empty queue gives mrOk, so a test that expects a confirmation must queue its "SI"
        // beforehand.
        responder = [this](TfGENEMENS &) {
            const QString r = respuestas.isEmpty() ? QString() : respuestas.takeFirst();
            return int(r == QLatin1String("SI") ? TfGENEMENS::mrYes : TfGENEMENS::mrOk);
        };
    }
    void TearDown() override
    {
        // The form goes first, while the company it works on is still active. If it is already
        // gone the pointer is null and the delete does nothing.
        delete forma.data();
        AperturaExterna() = nullptr;
        // These two are globals and outlive the fixture, so a later test would otherwise start
        // with this owner.
        TablaContactos.clear();
        ClaveContactos.clear();
        EmpresaActiva::TearDown();
    }

    // Inserts the row past the form, so the number is the one given here and the FKey columns stay
    // unset. The texts are quoted by Entrecomillar, which lets a key such as O'Brien go in as it
    // is.
    void Contacto(const QString &tabla, const QString &clave, const QString &codigo, int numero)
    {
        Ejecutar(QStringLiteral("INSERT INTO CONTACTO (NombreTabla, CodigoTabla, CodigoContacto, Nombre, Telefono, Codigo) "
                                "VALUES (%1, %2, %3, 'Persona', '900', %4)")
                     .arg(Entrecomillar(tabla), Entrecomillar(clave), Entrecomillar(codigo))
                     .arg(numero));
    }

    TfGENECONT &Abrir(const QString &tabla, const QString &clave)
    {
        // The owner must be in the globals before the form is created, because the factory
        // receives just the class name and a null parent.
        TablaContactos = tabla;
        ClaveContactos = clave;
        // One form lives at a time: a reference from an earlier call to Abrir is dead after this
        // line.
        delete forma.data();
        forma = qobject_cast<TfGENECONT *>(CrearFormularioPorClase(QStringLiteral("TfGENECONT"), nullptr));
        // Dialogs shown while the form opens are dropped, so a test that compares dialogos as a
        // whole sees what its own steps caused.
        dialogos.clear();
        return *forma;
    }

    // A new contact with its code typed and the code edit left.
    void Nuevo(TfGENECONT &f, const QString &codigo)
    {
        f.AgregarClick(f.pbAgregar);
        // The code goes to both the edit and the field, and the exit handler is called by hand
        // since no focus moves here. That handler gives the duplicate warning. The record stays in
        // insertion, so the caller has to save or cancel it.
        f.EditCodigo->setText(codigo);
        f.Table1->FieldByName(QStringLiteral("CodigoContacto"))->SetAsString(codigo);
        f.CampoClaveExit(f.EditCodigo);
    }

    // On success the cursor stays on the contact found, and the form's photo follows it; on
    // failure it is left at the end. The walk covers the rows the form lets through, so a contact
    // of another owner is not found.
    bool Situar(TfGENECONT &f, const QString &codigo)
    {
        for (f.Table1->First(); !f.Table1->Eof(); f.Table1->Next())
            if (f.Table1->FieldByName(QStringLiteral("CodigoContacto"))->AsString() == codigo) return true;
        return false;
    }

    // Leaves the cursor at the end, so a test that needs a current contact must call Situar
    // afterwards. The codes come in the table's own order, and the tests compare that order too.
    QStringList Codigos(TfGENECONT &f)
    {
        QStringList codigos;
        for (f.Table1->First(); !f.Table1->Eof(); f.Table1->Next())
            codigos << f.Table1->FieldByName(QStringLiteral("CodigoContacto"))->AsString();
        return codigos;
    }

    // A file of the data folder with the content given.
    QString Archivo(const QString &nombre, const QByteArray &contenido)
    {
        const QString ruta = dir.filePath(nombre);
        // The file is closed when this object goes out of scope, so the content is on disk by the
        // time the caller uses the path.
        QFile f(ruta);
        f.open(QIODevice::WriteOnly);
        f.write(contenido);
        return ruta;
    }
    QString Png(const QString &nombre)
    {
        // A real image that can be decoded, unlike the text that Archivo writes under a .png name.
        QImage imagen(8, 6, QImage::Format_RGB32);
        imagen.fill(Qt::darkCyan);
        const QString ruta = dir.filePath(nombre);
        imagen.save(ruta, "PNG");
        return ruta;
    }

    // Drags the files onto the photo panel and drops them there, as the desktop does.
    static void Soltar(TfGENECONT &f, const QList<QUrl> &urls)
    {
        // The events keep a pointer to this object and do not copy it, so it must live until both
        // have been delivered.
        QMimeData datos;
        datos.setUrls(urls);
        QDragEnterEvent entra(QPoint(10, 10), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(f.PanelFoto, &entra);
        // A widget that refuses the enter event would never get the drop from the desktop. The
        // unusable files of UnaSueltaQueNoEsUnaImagenNoCambiaNada pass here as well, so they are
        // turned down at the drop and not before.
        ASSERT_TRUE(entra.isAccepted());
        QDropEvent suelta(QPointF(10, 10), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(f.PanelFoto, &suelta);
    }

    // The photo's key joins owner table, owner key and contact code with bars, for example
    // PROVEEDR|120|C1. The count comes back as text, so tests compare it with "0" or "1".
    QString Fotos(const QString &clave)
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM BLOBTAB WHERE NombreTabla = 'CONTACTO' AND ClaveTabla = ")
                                           + Entrecomillar(clave))
            .value(0);
    }
    // First row of the result, with its columns joined by bars when there are several. With no
    // rows it is an empty string, which differs from the "0" of a count.
    QString Valor(const QString &sql) { return Filas(nucleo->Database, sql).value(0); }

    // Becomes null by itself when the form is destroyed, so the deletes in Abrir and TearDown
    // never reach a dead form.
    QPointer<TfGENECONT> forma;
    QList<QUrl> aperturas;
    QStringList respuestas;
};

TEST_F(PersonasContacto, ElTituloNombraAlPropietario)
{
    Ejecutar(QStringLiteral("INSERT INTO TRANSPRT (Codigo, Nombre) VALUES (9, 'Rápidos O''Neil')"));
    Ejecutar(QStringLiteral("INSERT INTO NALMACEN (Codigo, Nombre) VALUES (3, 'Norte')"));
    struct Caso
    {
        const char *tabla, *clave, *titulo;
    };
    // Suppliers and carriers get a word of their own, while the warehouse table appears under its
    // table name. Key 999 has no row, so the caption ends at the dash with an empty name.
    const Caso casos[] = {
        {"PROVEEDR", "120", "Personas de Contacto del Proveedor 120-ACME"},
        {"TRANSPRT", "9", "Personas de Contacto del Transportista 9-Rápidos O'Neil"},
        {"NALMACEN", "3", "Personas de Contacto del NALMACEN 3-Norte"},
        {"PROVEEDR", "999", "Personas de Contacto del Proveedor 999-"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tabla);
        TfGENECONT &f = Abrir(QString::fromLatin1(c.tabla), QString::fromLatin1(c.clave));
        EXPECT_EQ(f.windowTitle(), QString::fromUtf8(c.titulo));
    }
}

TEST_F(PersonasContacto, LosIdiomasDeLosParametrosGenerales)
{
    // The UPDATE below changes nothing in an empty table, so a row is added when there is none.
    if (Valor(QStringLiteral("SELECT COUNT(*) FROM PARAGENE")) == QLatin1String("0"))
        Ejecutar(QStringLiteral("INSERT INTO PARAGENE (IdRegistro) VALUES (1)"));
    Ejecutar(QStringLiteral("UPDATE PARAGENE SET Idiomas = 'Español' + CHAR(13) + CHAR(10) + 'Inglés'"));
    // The UPDATE went past the dataset that the data module holds, so it is refreshed before the
    // form opens and fills its language list.
    TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
    TfGENECONT &f = Abrir(QStringLiteral("PROVEEDR"), QStringLiteral("120"));
    QStringList idiomas;
    for (int i = 0; i < f.EditIdioma->count(); ++i) idiomas << f.EditIdioma->itemText(i);
    EXPECT_EQ(idiomas, (QStringList{"Español", "Inglés"}));
}

TEST_F(PersonasContacto, SoloLosContactosDelPropietarioEnLaListaYEnLaBusqueda)
{
    // C9 shares the table but not the key, and T1 of the fixture shares the key but not the table.
    // The list is right only if it filters by both.
    Contacto(QStringLiteral("PROVEEDR"), QStringLiteral("121"), QStringLiteral("C9"), 8);
    TfGENECONT &f = Abrir(QStringLiteral("PROVEEDR"), QStringLiteral("120"));
    EXPECT_EQ(Codigos(f), (QStringList{QStringLiteral("C1"), QStringLiteral("C2")}));

    BusquedaClasicaActivada = QStringLiteral("SI");
    fGENEBUSQ = new TfGENEBUSQ();
    QStringList ofrecidos;
    // Runs when the search dialog is shown. The empty text sets no condition of its own, so the
    // rows offered are limited by the owner alone. Cancelling ends the modal dialog without
    // choosing a row.
    TForm::AlMostrarModal() = [&ofrecidos](TForm &forma) {
        if (auto *b = qobject_cast<TfGENEBUSQ *>(&forma)) {
            b->DatoABuscar->setText(QString());
            b->pbBuscarClick(b->DatoABuscar);
            for (b->Query1->First(); !b->Query1->Eof(); b->Query1->Next())
                ofrecidos << b->Query1->FieldByName(QStringLiteral("NombreTabla"))->AsString() + u'|'
                                 + b->Query1->FieldByName(QStringLiteral("CodigoTabla"))->AsString() + u'|'
                                 + b->Query1->FieldByName(QStringLiteral("CodigoContacto"))->AsString();
        }
        forma.SetModalResult(TModalResult::mrCancel);
    };
    f.Buscar1Click(f.Buscar);
    // The hook refers to a local list, and the dialog and the setting are globals, so all three
    // are undone before the test ends.
    TForm::AlMostrarModal() = nullptr;
    delete fGENEBUSQ;
    BusquedaClasicaActivada.clear();
    EXPECT_EQ(ofrecidos, (QStringList{QStringLiteral("PROVEEDR|120|C1"), QStringLiteral("PROVEEDR|120|C2")}));
}

TEST_F(PersonasContacto, ElCodigoSoloSeRepiteEnOtroPropietario)
{
    // Supplier 121 may have its own "C1" while 120 has one.
    TfGENECONT &otro = Abrir(QStringLiteral("PROVEEDR"), QStringLiteral("121"));
    Nuevo(otro, QStringLiteral("C1"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    otro.pbConformeClick(otro.pbConforme);
    // Cancelling after the save must not take the saved row back: the count of two that follows is
    // the C1 of 120 plus this one.
    otro.pbCancelarClick(otro.pbCancelar);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM CONTACTO WHERE CodigoContacto = 'C1'")), QStringLiteral("2"));
    // The form fills these two columns from its owner; the rows inserted by the fixture do not
    // have them.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT FKeyNombreTabla, FKeyClaveRegistro FROM CONTACTO "
                                                     "WHERE CodigoTabla = '121'")),
              QStringList{QStringLiteral("PROVEEDR|121")});

    TfGENECONT &f = Abrir(QStringLiteral("PROVEEDR"), QStringLiteral("120"));
    Nuevo(f, QStringLiteral("C1"));
    // The warning comes on leaving the edit, before a save is tried, and it comes once.
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ Ya existe el registro !")});
    f.pbCancelarClick(f.pbCancelar);
}

TEST_F(PersonasContacto, CadaGrabacionDaUnCodigoNuevo)
{
    TfGENECONT &f = Abrir(QStringLiteral("PROVEEDR"), QStringLiteral("120"));
    ASSERT_TRUE(Situar(f, QStringLiteral("C1")));
    f.Table1->Edit();
    f.Table1->FieldByName(QStringLiteral("Telefono"))->SetAsString(QStringLiteral("911"));
    f.pbConformeClick(f.pbConforme);
    // C1 had number 5 and gets 8, one more than the 7 of C2, although this was an edit and not a
    // new contact.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Telefono, Codigo FROM CONTACTO WHERE CodigoContacto = 'C1'")),
              QStringList{QStringLiteral("911|8")});
    // An open LockTable means that the lock is held, so a closed one shows that the save let it
    // go.
    EXPECT_FALSE(ModuloDatos->LockTable->Active());
}

TEST_F(PersonasContacto, LaFotoSoltadaSeGuardaSeMuestraYSeVaConElContacto)
{
    TfGENECONT &f = Abrir(QStringLiteral("PROVEEDR"), QStringLiteral("120"));
    ASSERT_TRUE(Situar(f, QStringLiteral("C1")));
    // Two images dropped together leave a single photo under the contact's key.
    Soltar(f, {QUrl::fromLocalFile(Png(QStringLiteral("cara.png"))), QUrl::fromLocalFile(Png(QStringLiteral("otra.png")))});
    EXPECT_EQ(Fotos(QStringLiteral("PROVEEDR|120|C1")), QStringLiteral("1")) << dialogos.join(u'\n').toStdString();
    EXPECT_FALSE(f.Foto->Empty());
    CapturarWidget(f, QStringLiteral("personas_contacto"), QSize(620, 420));

    // A contact without a photo shows an empty image; coming back shows the stored one.
    ASSERT_TRUE(Situar(f, QStringLiteral("C2")));
    EXPECT_TRUE(f.Foto->Empty());
    ASSERT_TRUE(Situar(f, QStringLiteral("C1")));
    EXPECT_FALSE(f.Foto->Empty());

    // Deleting the contact removes its photo.
    respuestas = {QStringLiteral("SI")};
    f.Eliminar1Click(f.pbEliminar);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM CONTACTO WHERE CodigoContacto = 'C1'")), QStringLiteral("0"));
    EXPECT_EQ(Fotos(QStringLiteral("PROVEEDR|120|C1")), QStringLiteral("0"));
    EXPECT_FALSE(TransaccionEnCurso);

    // A new contact cancelled after its photo was dropped takes the photo with it.
    Nuevo(f, QStringLiteral("C3"));
    // The photo is stored at the drop, while the row of C3 is still unsaved, so the cancellation
    // has to delete it explicitly.
    Soltar(f, {QUrl::fromLocalFile(Png(QStringLiteral("nueva.png")))});
    EXPECT_EQ(Fotos(QStringLiteral("PROVEEDR|120|C3")), QStringLiteral("1"));
    f.pbCancelarClick(f.pbCancelar);
    EXPECT_EQ(Fotos(QStringLiteral("PROVEEDR|120|C3")), QStringLiteral("0"));

    // Cancelling a new contact typed with the code of a saved one leaves that one's photo.
    ASSERT_TRUE(Situar(f, QStringLiteral("C2")));
    Soltar(f, {QUrl::fromLocalFile(Png(QStringLiteral("c2.png")))});
    // The typed code gives the new contact the same photo key as the saved C2, PROVEEDR|120|C2. A
    // cancellation that deleted by key alone would take the saved contact's photo.
    Nuevo(f, QStringLiteral("C2"));
    f.pbCancelarClick(f.pbCancelar);
    EXPECT_EQ(Fotos(QStringLiteral("PROVEEDR|120|C2")), QStringLiteral("1"));
}

TEST_F(PersonasContacto, UnaSueltaQueNoEsUnaImagenNoCambiaNada)
{
    TfGENECONT &f = Abrir(QStringLiteral("PROVEEDR"), QStringLiteral("120"));
    ASSERT_TRUE(Situar(f, QStringLiteral("C1")));
    Soltar(f, {QUrl::fromLocalFile(Png(QStringLiteral("buena.png")))});
    // Kept to compare the stored value itself, since a count of one would also hold if the photo
    // had been replaced.
    const QString guardada = Valor(QStringLiteral("SELECT Objeto FROM BLOBTAB WHERE ClaveTabla = 'PROVEEDR|120|C1'"));
    QDir(dir.path()).mkdir(QStringLiteral("carpeta"));
    // A folder, a text under an image name, a file that does not exist and an address that is not
    // local. The second shows that the extension is not enough to be accepted.
    const QList<QUrl> malas[] = {
        {QUrl::fromLocalFile(dir.filePath(QStringLiteral("carpeta")))},
        {QUrl::fromLocalFile(Archivo(QStringLiteral("nota.png"), "no soy una imagen"))},
        {QUrl::fromLocalFile(dir.filePath(QStringLiteral("no-existe.png")))},
        {QUrl(QStringLiteral("https://imagenes.test/cara.png"))},
    };
    for (const QList<QUrl> &urls : malas) {
        SCOPED_TRACE(urls.first().toString().toStdString());
        dialogos.clear();
        Soltar(f, urls);
        ASSERT_EQ(dialogos.size(), 1);
        EXPECT_TRUE(dialogos.first().startsWith(QStringLiteral("A|¡ No ha sido posible guardar la imagen !")));
        EXPECT_EQ(Fotos(QStringLiteral("PROVEEDR|120|C1")), QStringLiteral("1"));
        EXPECT_EQ(Valor(QStringLiteral("SELECT Objeto FROM BLOBTAB WHERE ClaveTabla = 'PROVEEDR|120|C1'")), guardada);
        EXPECT_FALSE(f.Foto->Empty());
    }
}

TEST_F(PersonasContacto, UnaEliminacionFallidaLoDejaTodo)
{
    TfGENECONT &f = Abrir(QStringLiteral("PROVEEDR"), QStringLiteral("120"));
    ASSERT_TRUE(Situar(f, QStringLiteral("C1")));
    Soltar(f, {QUrl::fromLocalFile(Png(QStringLiteral("cara.png")))});
    const auto propio = f.Table1->BeforeDelete;
    // The form's own handler runs first and the error follows, so the deletion breaks off after
    // that handler's work and before the row goes. The handler is captured by value because the
    // member is overwritten here.
    f.Table1->BeforeDelete = [propio](TDataSet *d) {
        propio(d);
        DatabaseError(QStringLiteral("The DELETE statement conflicted with the REFERENCE constraint"));
    };
    respuestas = {QStringLiteral("SI")};
    dialogos.clear();
    f.Eliminar1Click(f.pbEliminar);
    // The first dialog is the confirmation answered with "SI", the second the failure. With a
    // missing entry value(1) gives an empty text, so the comparison fails without reading past the
    // list.
    EXPECT_EQ(dialogos.value(1), QStringLiteral("A|¡ La transacción no ha sido completada ! Inténtelo de nuevo."));
    EXPECT_EQ(dialogos.size(), 2) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM CONTACTO WHERE CodigoContacto = 'C1' AND CodigoTabla = '120'")),
              QStringLiteral("1"));
    EXPECT_EQ(Fotos(QStringLiteral("PROVEEDR|120|C1")), QStringLiteral("1"));
    // Both flags are globals: left set, they would carry this failure into the next operation.
    EXPECT_FALSE(TransaccionEnCurso);
    EXPECT_FALSE(ErrorEnTransaccion);
}

TEST_F(PersonasContacto, ComillasEnCodigosYClaves)
{
    // An owner key and codes with quotes are values like any other.
    const QString clave = QStringLiteral("O'Brien");
    Contacto(QStringLiteral("NALMACEN"), clave, QStringLiteral("X'1"), 9);
    TfGENECONT &f = Abrir(QStringLiteral("NALMACEN"), clave);
    EXPECT_EQ(Codigos(f), QStringList{QStringLiteral("X'1")});
    Nuevo(f, QStringLiteral("X'1"));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ Ya existe el registro !")});
    f.pbCancelarClick(f.pbCancelar);
    // Pasted unquoted into a WHERE, this code would make the condition true for rows it does not
    // name. The deletion further down must therefore hit this contact alone.
    Nuevo(f, QStringLiteral("Y' OR '1'='1"));
    Soltar(f, {QUrl::fromLocalFile(Png(QStringLiteral("q.png")))});
    f.pbConformeClick(f.pbConforme);
    f.pbCancelarClick(f.pbCancelar);
    EXPECT_EQ(Fotos(QStringLiteral("NALMACEN|O'Brien|Y' OR '1'='1")), QStringLiteral("1"));
    ASSERT_TRUE(Situar(f, QStringLiteral("Y' OR '1'='1")));
    respuestas = {QStringLiteral("SI")};
    f.Eliminar1Click(f.pbEliminar);
    EXPECT_EQ(Fotos(QStringLiteral("NALMACEN|O'Brien|Y' OR '1'='1")), QStringLiteral("0"));
    // C1, C2 and T1 of the fixture plus X'1 remain; the contact saved in between is gone.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM CONTACTO")), QStringLiteral("4"));
}

TEST_F(PersonasContacto, CorreoWebYAyudaSeAbrenConElEscritorio)
{
    Ejecutar(QStringLiteral("UPDATE CONTACTO SET DirecCorreoElectronico = 'ana@acme.test', DirecPaginaWeb = 'www.acme.test' "
                            "WHERE CodigoContacto = 'C1'"));
    TfGENECONT &f = Abrir(QStringLiteral("PROVEEDR"), QStringLiteral("120"));
    ASSERT_TRUE(Situar(f, QStringLiteral("C1")));
    f.pbIrA_AbrirCorreoElectronicoClick(f.pbIrA_AbrirCorreoElectronico);
    f.pbIrA_AbrirPaginaWebClick(f.pbIrA_AbrirPaginaWeb);
    EXPECT_EQ(aperturas, (QList<QUrl>{QUrl(QStringLiteral("mailto:ana@acme.test")), QUrl(QStringLiteral("http://www.acme.test"))}));

    // F1: the page of the caption's number in the program map, 0 without one.
    const QStringList mapa = MapaProgramas;
    QStringList ayudas;
    nucleo->MostrarAyuda = [&ayudas](const QString &numero) { ayudas << numero; };
    f.Ayuda1Click(f.Ayuda1);
    // The entry is looked up by the whole caption, owner's name included, so the same form for
    // another supplier would not find this number.
    MapaProgramas << QStringLiteral("Personas de Contacto del Proveedor 120-ACME=512");
    f.Ayuda1Click(f.Ayuda1);
    nucleo->MostrarAyuda = nullptr;
    MapaProgramas = mapa;
    EXPECT_EQ(ayudas, (QStringList{QStringLiteral("0"), QStringLiteral("512")}));
}

// In the child: a second workstation on the parent's company database takes the lock "Nuevo
// Contacto" and says so.
TEST(PersonasContactoSegundoPuesto, TomaElBloqueo)
{
    // In an ordinary run the role is not set and the test is skipped.
    // UnaGrabacionRechazadaSueltaElBloqueo starts it with the role and the connection string in
    // the environment.
    if (childRole() != "contacto") GTEST_SKIP() << "runs only as a child of the contact persons tests";
    TADOConnection ado;
    ado.SetConnectionString(QString::fromLocal8Bit(qgetenv("KRM_CHILD_CONEXION")));
    ado.SetLoginPrompt(false);
    ado.Open();
    // Must be set before the module is created, so that it works on this connection. The module is
    // declared after the connection and is therefore destroyed before it.
    HooksGenemodu().conexionADO = [&ado] { return &ado; };
    auto modulo = std::make_unique<TModuloDatos>();
    modulo->LockTableON(QStringLiteral("Nuevo Contacto"));
    // The parent reads this answer with waitFor, and the lock is given back after the hold ends.
    reportAndHold("BLOQUEADO", modulo->LockTable->Active() ? "si" : "no");
    modulo->LockTableOFF();
    HooksGenemodu().conexionADO = nullptr;
}

TEST_F(PersonasContacto, UnaGrabacionRechazadaSueltaElBloqueo)
{
    TfGENECONT &f = Abrir(QStringLiteral("PROVEEDR"), QStringLiteral("120"));
    // A duplicate code passed the check of the edit: the database refuses the row.
    f.AgregarClick(f.pbAgregar);
    // Sets the field without calling CampoClaveExit, so the form's own duplicate check does not
    // run and the refusal comes at the save, with a different message.
    f.Table1->FieldByName(QStringLiteral("CodigoContacto"))->SetAsString(QStringLiteral("C2"));
    f.pbConformeClick(f.pbConforme);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ Este registro ya existe !")});
    EXPECT_FALSE(ModuloDatos->LockTable->Active());
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM CONTACTO WHERE CodigoContacto = 'C2'")), QStringLiteral("1"));

    // Another workstation takes the lock at once.
    ASSERT_TRUE(nucleo->ADOConnection);
    ChildProcess hijo(QStringLiteral("PersonasContactoSegundoPuesto.*"),
                      {{"KRM_CHILD_ROLE", "contacto"}, {"KRM_CHILD_CONEXION", nucleo->ADOConnection->ConnectionString().toLocal8Bit()}});
    ASSERT_TRUE(hijo.started());
    // The refused record is still in insertion in the parent at this moment, so the lock is free
    // because of the refusal and not because of the cancellation below.
    EXPECT_EQ(hijo.waitFor("BLOQUEADO"), QByteArray("si"));
    EXPECT_EQ(hijo.finish(), 0);
    f.pbCancelarClick(f.pbCancelar);
}

} // namespace

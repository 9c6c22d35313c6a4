// Environment routines: the registry store, properties by name, waiting for a process, amounts
// rounded to the base currency.
#include "tests/genew/GeneinicPrueba.h"

#include "genew/modulo/Genemodu.h"
#include "platform/ui/Form.h"

#include <QLabel>
#include <QMdiArea>
#include <QPointer>
#include <QTemporaryDir>

namespace {

// Fixture that gives a test its own temporary folder and points the registry store at a file
// inside it, so values written by one test neither touch the user's settings nor reach another
// test.
class Entorno : public NucleoGeneinic
{
protected:
    void SetUp() override
    {
        NucleoGeneinic::SetUp();
        // A skip in the base SetUp returns from that function alone. Without this check the lines
        // below would still run against a kernel that may not have been prepared.
        if (IsSkipped()) return;
        ASSERT_TRUE(dir.isValid());
        ArchivoRegistro = dir.filePath(QStringLiteral("registro.ini"));
    }
    QTemporaryDir dir;
};

const QString kRaiz = QStringLiteral("HKEY_CURRENT_USER");

} // namespace

TEST_F(Entorno, ValorAusenteSilenciosoOConMensaje)
{
    // A request is a text of Name=Value lines split by CR LF. "Opciones=Silenciosa" turns a
    // missing value into an empty answer with nothing in simples; the call further down, made
    // without that option, leaves one message.
    const QString dpi = QStringLiteral("RootKey=HKEY_CURRENT_USER\r\nClave=\\Control Panel\\Desktop\\WindowMetrics\\\r\n"
                                       "NombreValor=AppliedDPI\r\nTipo=dword\r\nOpciones=Silenciosa");
    EXPECT_EQ(LeerValorRegistro(dpi), QString());
    EXPECT_TRUE(simples.isEmpty());
    EXPECT_EQ(LeerValorRegistroClave(kRaiz, QStringLiteral("Software\\X"), QStringLiteral("V"), QStringLiteral("string")),
              QString());
    // This has to be an ASSERT, because the next line indexes the list and would run past its end
    // if no message had arrived.
    ASSERT_EQ(simples.size(), 1);
    EXPECT_TRUE(simples[0].startsWith(QStringLiteral("V en Software\\X, presenta el siguiente error: ")));
}

TEST_F(Entorno, EscribirYLeerPorTipo)
{
    // The key must be absent before the first write, which shows that the writes below create it.
    EXPECT_FALSE(ExisteClaveRegistro(kRaiz, QStringLiteral("Software\\KRM")));
    // A binary value keeps one byte: 300 - 256 = 44, which is what the later read expects.
    EXPECT_TRUE(GrabarValorRegistro(kRaiz, QStringLiteral("Software\\KRM"), QStringLiteral("Byte"), QStringLiteral("binary"), QStringLiteral("300")));
    // Text that is no number is still accepted for a dword and is stored as 0.
    EXPECT_TRUE(GrabarValorRegistro(kRaiz, QStringLiteral("Software\\KRM"), QStringLiteral("Numero"), QStringLiteral("dword"), QStringLiteral("abc")));
    EXPECT_TRUE(GrabarValorRegistro(kRaiz, QStringLiteral("Software\\KRM"), QStringLiteral("Texto"), QStringLiteral("string"), QStringLiteral("hola")));
    // An unknown type and an unknown root both answer false without a message, since simples is
    // still empty after the good reads below.
    EXPECT_FALSE(GrabarValorRegistro(kRaiz, QStringLiteral("Software\\KRM"), QStringLiteral("Otro"), QStringLiteral("qword"), QStringLiteral("1")));
    EXPECT_FALSE(GrabarValorRegistro(QStringLiteral("HKEY_NADA"), QStringLiteral("Software\\KRM"), QStringLiteral("Texto"), QStringLiteral("string"), QStringLiteral("no")));
    // Backslashes around the path make no difference to the lookup.
    EXPECT_TRUE(ExisteClaveRegistro(kRaiz, QStringLiteral("\\Software\\KRM\\")));
    EXPECT_FALSE(ExisteClaveRegistro(QStringLiteral("HKEY_NADA"), QStringLiteral("Software\\KRM")));
    // The silent read gives the reason instead of a message.
    QString valor, error;
    EXPECT_TRUE(LeerValorRegistroClave(kRaiz, QStringLiteral("Software\\KRM"), QStringLiteral("Texto"), QStringLiteral("string"), valor, error));
    EXPECT_EQ(valor, QStringLiteral("hola"));
    EXPECT_FALSE(LeerValorRegistroClave(kRaiz, QStringLiteral("Software\\KRM"), QStringLiteral("Nada"), QStringLiteral("string"), valor, error));
    EXPECT_EQ(error, QStringLiteral("El valor no existe."));
    // Reads through the overload that returns the text and reports trouble in simples, unlike the
    // one above that fills valor and error.
    auto leer = [](const char *nombre, const char *tipo) {
        return LeerValorRegistroClave(kRaiz, QStringLiteral("Software\\KRM"), QString::fromLatin1(nombre), QString::fromLatin1(tipo));
    };
    EXPECT_EQ(leer("Byte", "binary"), QStringLiteral("44"));
    EXPECT_EQ(leer("Numero", "dword"), QStringLiteral("0"));
    EXPECT_EQ(leer("Texto", "string"), QStringLiteral("hola"));
    EXPECT_TRUE(simples.isEmpty());
    // The refused qword write left nothing behind, so this read fails. The next one finds the
    // value but stored as a string; both add a message, hence the count of 2.
    EXPECT_EQ(leer("Otro", "dword"), QString()); // never written
    EXPECT_EQ(leer("Texto", "dword"), QString()); // wrong type
    EXPECT_EQ(simples.size(), 2);
}

TEST_F(Entorno, PropiedadesPorNombre)
{
    QLabel etiqueta;
    // Property names are matched with their case, so "Text" is not found, and a null object
    // answers false instead of being dereferenced.
    EXPECT_TRUE(TienePropiedad(&etiqueta, QStringLiteral("text")));
    EXPECT_FALSE(TienePropiedad(&etiqueta, QStringLiteral("Text")));
    EXPECT_FALSE(TienePropiedad(nullptr, QStringLiteral("text")));
    AsignarValorPropiedad(&etiqueta, QStringLiteral("text"), Variant(QStringLiteral("hola")));
    EXPECT_EQ(LeerValorPropiedad(&etiqueta, QStringLiteral("text")).toString(), QStringLiteral("hola"));
    AsignarValorPropiedad(&etiqueta, QStringLiteral("indent"), Variant(7));
    EXPECT_EQ(LeerValorPropiedad(&etiqueta, QStringLiteral("indent")).toInt(), 7);
    EXPECT_EQ(LeerValorPropiedad(&etiqueta, QStringLiteral("noexiste")).toString(), QString());
    AsignarValorPropiedad(&etiqueta, QStringLiteral("noexiste"), Variant(1)); // ignored
}

TEST_F(Entorno, ProcesoQueNoArrancaDaMensaje)
{
    EjecutarProcesoYEsperar(dir.filePath(QStringLiteral("no_existe")), QString());
    ASSERT_EQ(simples.size(), 1);
    EXPECT_TRUE(simples[0].startsWith(QStringLiteral("Error de Creación del Proceso: ")));
    // A program that does start adds no message, so the count stays at the 1 left by the failed
    // launch.
    EjecutarProcesoYEsperar(QStringLiteral("/bin/sh"), QStringLiteral("-c true"));
    EXPECT_EQ(simples.size(), 1);
}

TEST_F(Entorno, NivelesDeAccesoALaIA)
{
    // "Consultas" admits the grid and the preview but not GetTransactSQL. A level with no name of
    // its own, here "Otro", admits the grid and still refuses GetTransactSQL(FullAccess). "Total"
    // admits both of its rows.
    struct Caso { const char *nivel; const char *opciones; bool permitido; };
    const Caso casos[] = {
        {"Ninguno", "Origen:TKRMDBGrid", false},
        {"Consultas", "Origen:TKRMDBGrid", true},
        {"Consultas", "Origen:TfGENEPREV", true},
        {"Consultas", "", false},
        {"Consultas", "Origen:GetTransactSQL", false},
        {"Otro", "Origen:TKRMDBGrid", true},
        {"Otro", "Origen:GetTransactSQL(FullAccess)", false},
        {"Total", "", true},
        {"Total", "Origen:GetTransactSQL", true},
    };
    for (const Caso &c : casos) {
        // The check receives just the origin and takes the level from this global, so it has to be
        // set before the call.
        NivelAccesoIA = QString::fromLatin1(c.nivel);
        EXPECT_EQ(AccesoIAPermitido(OrigenConsultaIA(QString::fromLatin1(c.opciones))), c.permitido)
            << c.nivel << " " << c.opciones;
    }
    // The origin is picked out of a comma-separated list and keeps its suffix in parentheses.
    EXPECT_EQ(OrigenConsultaIA(QStringLiteral("x,Origen:GetTransactSQL(FullAccess)")),
              QStringLiteral("Origen:GetTransactSQL(FullAccess)"));
    NivelAccesoIA = QStringLiteral("Consultas");
    QString respuesta = QStringLiteral("previa");
    // A refused call shows the notice and returns before touching respuesta, which therefore keeps
    // "previa".
    AbrirConsultaIA(QString(), QString(), respuesta);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|Su nivel de acceso a la IA es insuficiente. Póngase en contacto con su Administrador.")});
    EXPECT_EQ(respuesta, QStringLiteral("previa"));

    // The form comes from the program's hook: modal for a grid, its answer returned and the
    // form freed; an MDI child for the general command, with no answer.
    QMdiArea area;
    TForm::SetMDIArea(&area);
    QList<bool> hijosMDI;
    // A QPointer turns null when its form is destroyed, which lets the test see whether the call
    // freed the form without reading a dangling pointer.
    QPointer<TForm> ultima;
    // The hook captures locals by reference, so it must be cleared before the test returns.
    CreacionConsultaIA() = [&](QObject *Owner, bool HijoMDI) -> TForm * {
        hijosMDI << HijoMDI;
        ultima = new TForm(Owner, HijoMDI ? TFormStyle::fsMDIChild : TFormStyle::fsNormal);
        return ultima;
    };
    // Stands in for the user: it checks that the options and file arrived as properties, leaves
    // the answer in "Answer" and sets the modal result that ends the dialog.
    TForm::AlMostrarModal() = [](TForm &f) {
        EXPECT_EQ(f.property("Params").toString(), QStringLiteral("Origen:TKRMDBGrid"));
        EXPECT_EQ(f.property("AttachedFile").toString(), QStringLiteral("rejilla_IA.xlsx"));
        f.setProperty("Answer", QStringLiteral("hecha"));
        f.SetModalResult(TModalResult::mrOk);
    };
    EXPECT_EQ(AbrirConsultaIA(QStringLiteral("rejilla_IA.xlsx"), QStringLiteral("Origen:TKRMDBGrid"), respuesta),
              QStringLiteral("hecha"));
    EXPECT_EQ(respuesta, QStringLiteral("hecha"));
    EXPECT_TRUE(ultima.isNull());
    // The level is raised because a call without an origin would be refused under "Consultas". The
    // form then receives "Origen:General".
    NivelAccesoIA = QStringLiteral("Total");
    AbrirConsultaIA(QString(), QString(), respuesta);
    EXPECT_TRUE(respuesta.isEmpty());
    ASSERT_FALSE(ultima.isNull());
    EXPECT_EQ(ultima->property("Params").toString(), QStringLiteral("Origen:General"));
    EXPECT_EQ(area.subWindowList().size(), 1);
    // The MDI child outlives the call that opened it, so the test frees it while the area still
    // exists.
    delete ultima.data();
    // The outer parentheses stop the macro from splitting the braced list at its comma.
    EXPECT_EQ(hijosMDI, (QList<bool>{false, true}));
    TForm::AlMostrarModal() = nullptr;
    TForm::SetMDIArea(nullptr);
    // A program without the assistant's form reports it as not available.
    CreacionConsultaIA() = nullptr;
    // The level is still "Total", so permission is granted and the exception can come just from
    // the absent form.
    EXPECT_THROW(AbrirConsultaIA(QString(), QStringLiteral("Origen:TKRMDBGrid"), respuesta), ENoDisponible);
}

TEST(GeneinicEntorno, RedondearImporteALosDecimalesDeLaMonedaBase)
{
    // Halves move away from zero on both sides: with 0 decimals 2.5 gives 3 and -2.5 gives -3;
    // with 3 decimals 1.2345 gives 1.235.
    struct Caso { int decimales; double importe; double redondeado; };
    const Caso casos[] = {
        {2, 1.234, 1.23},
        {2, 1.005, 1.01},   // half away from zero, not the binary fraction's floor
        {2, -1.005, -1.01},
        {0, 2.5, 3},
        {0, -2.5, -3},
        {3, 1.2345, 1.235},
        {2, 0, 0},
    };
    // This test has no fixture to restore the global, so it puts the previous value back itself.
    // The checks in the loop are EXPECTs so that a failure still reaches that line.
    const int decimalesPrevios = DecimalesMonedaBase;
    for (const Caso &c : casos) {
        DecimalesMonedaBase = c.decimales;
        EXPECT_DOUBLE_EQ(RedondearImporte(c.importe), c.redondeado) << c.decimales << " " << c.importe;
    }
    DecimalesMonedaBase = decimalesPrevios;
}

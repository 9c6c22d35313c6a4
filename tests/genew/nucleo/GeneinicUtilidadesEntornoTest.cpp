// Environment services of the kernel form: windows by name, the program map, hardware
// addresses, ISO 8601 week dates, programs, sections, pages, remote support, HTML and Base64.
#include "tests/genew/GeneinicPrueba.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/IniFile.h"
#include "platform/ui/AperturaExterna.h"
#include "platform/ui/Form.h"

#include <QDate>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUrl>

namespace {

class UtilidadesEntorno : public NucleoGeneinic
{
protected:
    void SetUp() override
    {
        NucleoGeneinic::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(dir.isValid());
        AperturaExterna() = [this](const QUrl &u) {
            aperturas << u;
            return true;
        };
    }
    void TearDown() override
    {
        AperturaExterna() = nullptr;
        TForm::SetMDIArea(nullptr);
        MapaProgramas.clear();
        NucleoGeneinic::TearDown();
    }

    static double Fecha(int a, int m, int d) { return EncodeDate(a, m, d); }

    QTemporaryDir dir;
    QList<QUrl> aperturas;
};

} // namespace

TEST_F(UtilidadesEntorno, FormularioMDIPorNombre)
{
    QMdiArea area;
    TForm::SetMDIArea(&area);
    auto *uno = new TForm(nullptr, TFormStyle::fsMDIChild);
    uno->setObjectName(QStringLiteral("fOPROOFER"));
    auto *dos = new TForm(nullptr, TFormStyle::fsMDIChild);
    dos->setObjectName(QStringLiteral("fOPROPEDI"));
    TForm suelto; // not an MDI child
    suelto.setObjectName(QStringLiteral("fSUELTO"));

    EXPECT_EQ(nucleo->GetFormByName(QStringLiteral("fOPROPEDI")), dos);
    EXPECT_EQ(nucleo->GetFormByName(QStringLiteral("fOPROOFER")), uno);
    EXPECT_EQ(nucleo->GetFormByName(QStringLiteral("foprooferr")), nullptr);
    EXPECT_EQ(nucleo->GetFormByName(QStringLiteral("FOPROOFER")), nullptr); // names compare exactly
    EXPECT_EQ(nucleo->GetFormByName(QStringLiteral("fSUELTO")), nullptr);
    delete uno;
    delete dos;
    EXPECT_EQ(nucleo->GetFormByName(QStringLiteral("fOPROPEDI")), nullptr);
    TForm::SetMDIArea(nullptr);
    EXPECT_EQ(nucleo->GetFormByName(QStringLiteral("fOPROPEDI")), nullptr);
}

TEST_F(UtilidadesEntorno, EntradaDelMapaDeProgramas)
{
    MapaProgramas = {QStringLiteral("OPROMENU=1"), QStringLiteral("OPROOFER=2=Ofertas"), QStringLiteral("SINNUMERO=abc"),
                     QStringLiteral("OTRO=3"), QStringLiteral("REPETIDO=3")};
    EXPECT_EQ(nucleo->GetEntradaKRMVEXMAP(1), QStringLiteral("OPROMENU"));
    EXPECT_EQ(nucleo->GetEntradaKRMVEXMAP(2), QStringLiteral("OPROOFER"));
    EXPECT_EQ(nucleo->GetEntradaKRMVEXMAP(3), QStringLiteral("OTRO"));
    EXPECT_EQ(nucleo->GetEntradaKRMVEXMAP(9), QString());
    EXPECT_EQ(nucleo->GetEntradaKRMVEXMAP(0), QStringLiteral("SINNUMERO"));
    MapaProgramas.removeAt(2);
    EXPECT_EQ(nucleo->GetEntradaKRMVEXMAP(0), QString());
    EXPECT_EQ(nucleo->GetUNCName(QStringLiteral("/srv/datos/a.txt")), QStringLiteral("/srv/datos/a.txt"));
}

TEST_F(UtilidadesEntorno, DireccionHardware)
{
    const struct { QStringList direcciones; const char *conSeparadores, *sinSeparadores; } casos[] = {
        {{QStringLiteral("00:1a:2b:3c:4d:5e"), QStringLiteral("11:22:33:44:55:66")}, "00-1A-2B-3C-4D-5E", "001A2B3C4D5E"},
        // An all-zero address passes on to the next adapter; other lengths are not addresses.
        {{QStringLiteral("00:00:00:00:00:00"), QStringLiteral("80:00:02:08:FE:80:00:00:00:00:00:00"),
          QStringLiteral("AA:BB:CC:DD:EE:FF")}, "AA-BB-CC-DD-EE-FF", "AABBCCDDEEFF"},
        {{QStringLiteral("00:00:00:00:00:00")}, "00-00-00-00-00-00", "000000000000"},
        {{}, "", "000000000000"},
    };
    for (const auto &c : casos) {
        nucleo->DireccionesHardware = [&c] { return c.direcciones; };
        EXPECT_EQ(nucleo->GetMACAddress(QString()), QString::fromLatin1(c.conSeparadores));
        EXPECT_EQ(nucleo->GetMACAddress(QStringLiteral("SinSeparadores")), QString::fromLatin1(c.sinSeparadores));
    }
    // The system's own interfaces give an address in the same form, or none.
    nucleo->DireccionesHardware = nullptr;
    const QString propia = nucleo->GetMACAddress(QString());
    EXPECT_TRUE(propia.isEmpty() || QRegularExpression(QStringLiteral("^([0-9A-F]{2}-){5}[0-9A-F]{2}$")).match(propia).hasMatch())
        << propia.toStdString();
}

TEST_F(UtilidadesEntorno, SemanasISO8601)
{
    EXPECT_EQ(nucleo->DiaSemana(Fecha(2021, 1, 1)), 5);
    EXPECT_EQ(nucleo->DiaSemana(Fecha(2024, 12, 30)), 1);
    EXPECT_EQ(nucleo->DiaSemana(Fecha(2024, 12, 29) + 0.75), 7); // the time of day does not count
    EXPECT_EQ(nucleo->Semana(Fecha(2021, 1, 1)), 53);
    EXPECT_EQ(nucleo->Semana(Fecha(2024, 12, 30)), 1);
    EXPECT_EQ(nucleo->Semana(Fecha(2020, 1, 7)), 2);

    const struct { int anio, semanas; } ultimas[] = {
        {2020, 53}, {2021, 52}, {2015, 53}, {2004, 53}, {1992, 53}, {2008, 52}, {2026, 53}, {2027, 52}};
    for (const auto &u : ultimas)
        EXPECT_EQ(nucleo->UltimaSemanaEjercicio(u.anio), u.semanas) << u.anio;

    EXPECT_EQ(nucleo->FechaSemana(2021, 1, 1), Fecha(2021, 1, 4));
    EXPECT_EQ(nucleo->FechaSemana(2020, 53, 7), Fecha(2021, 1, 3));
    EXPECT_EQ(nucleo->FechaSemana(2025, 1, 1), Fecha(2024, 12, 30));
    // No such week date: no date.
    EXPECT_EQ(nucleo->FechaSemana(2021, 53, 1), 0);
    EXPECT_EQ(nucleo->FechaSemana(2021, 0, 1), 0);
    EXPECT_EQ(nucleo->FechaSemana(2021, 1, 8), 0);
}

TEST_F(UtilidadesEntorno, EjercicioYSemanaDelAnioISO)
{
    const struct { int a, m, d, ejercicio, semana; } casos[] = {
        {2024, 12, 30, 2025, 1},
        {2021, 1, 1, 2020, 53},
        {2020, 1, 7, 2020, 2},  // the date seven days earlier is in 2019, the week is not
        {2018, 12, 31, 2019, 1},
        {2019, 12, 29, 2019, 52},
        {2027, 1, 3, 2026, 53},
        {2024, 6, 15, 2024, 24},
    };
    for (const auto &c : casos) {
        int ejercicio = -1, semana = -1;
        nucleo->EjercicioYSemana(Fecha(c.a, c.m, c.d) + 0.5, ejercicio, semana);
        EXPECT_EQ(ejercicio, c.ejercicio) << c.a << '-' << c.m << '-' << c.d;
        EXPECT_EQ(semana, c.semana) << c.a << '-' << c.m << '-' << c.d;
    }
    // Every day goes back to itself through its week date.
    for (double f = Fecha(2014, 12, 1); f <= Fecha(2028, 1, 31); f += 1) {
        int ejercicio = 0, semana = 0;
        nucleo->EjercicioYSemana(f, ejercicio, semana);
        ASSERT_EQ(nucleo->FechaSemana(ejercicio, semana, nucleo->DiaSemana(f)), f) << DateTimeToQDate(f).toString().toStdString();
        ASSERT_LE(semana, nucleo->UltimaSemanaEjercicio(ejercicio));
    }
}

TEST_F(UtilidadesEntorno, ProgramaQueNoArranca)
{
    const QString programa = dir.filePath(QStringLiteral("no_existe"));
    nucleo->ExecuteWindowsProgram(programa, QStringLiteral("Oculto,SinMensaje"));
    EXPECT_TRUE(simples.isEmpty());
    nucleo->ExecuteWindowsProgram(programa, QStringLiteral("Minimizado"));
    EXPECT_EQ(simples, QStringList{QStringLiteral("El archivo ") + programa + QStringLiteral(" no ha sido encontrado.")});
}

TEST_F(UtilidadesEntorno, SeccionesDeUnTexto)
{
    EXPECT_EQ(nucleo->GetSeccionesTexto(QStringLiteral("[General]\r\nServidor=a\r\n\r\n[Correo]\r\nSMTP=b\r\n")),
              QStringLiteral("General\r\nCorreo\r\n"));
    EXPECT_EQ(nucleo->GetSeccionesTexto(QStringLiteral("Sin=secciones\r\n")), QString());
    EXPECT_EQ(nucleo->GetSeccionesTexto(QStringLiteral("[Configuración]\n[Usuario 5]")),
              QStringLiteral("Configuración\r\nUsuario 5\r\n"));
}

TEST_F(UtilidadesEntorno, PaginaActiva)
{
    QTabWidget paginas;
    QLabel *p[3];
    for (int i = 0; i < 3; ++i)
        paginas.addTab(p[i] = new QLabel, QStringLiteral("P%1").arg(i));
    paginas.setCurrentIndex(0);
    nucleo->SetActiveTab(&paginas, p[2]);
    EXPECT_EQ(paginas.currentIndex(), 2);

    // A hidden page gives its place to the first visible one.
    paginas.setTabVisible(0, false);
    paginas.setTabVisible(1, false);
    nucleo->SetActiveTab(&paginas, p[1]);
    EXPECT_EQ(paginas.currentIndex(), 2);
    paginas.setTabVisible(1, true);
    nucleo->SetActiveTab(&paginas, p[0]);
    EXPECT_EQ(paginas.currentIndex(), 1);

    // With no visible tab nothing changes; neither does a control that is not a page control.
    paginas.setTabVisible(1, false);
    paginas.setTabVisible(2, false);
    const int actual = paginas.currentIndex();
    nucleo->SetActiveTab(&paginas, p[0]);
    EXPECT_EQ(paginas.currentIndex(), actual);
    QLabel otro;
    nucleo->SetActiveTab(&otro, p[0]);
    nucleo->SetActiveTab(nullptr, nullptr);
}

TEST_F(UtilidadesEntorno, AccesoASoporteRemoto)
{
    CarpetaPrograma = dir.path() + u'/';
    // No client installed: its download address, the default one or the configured one.
    nucleo->AccesoSoporteRemotoClick(nullptr);
    ASSERT_EQ(aperturas.size(), 1);
    EXPECT_EQ(aperturas[0].scheme(), QStringLiteral("https"));

    ArchivoINI = dir.filePath(QStringLiteral("KRMVEX.INI"));
    TIniFile ini(ArchivoINI);
    ini.WriteString(QStringLiteral("Configuración"), QStringLiteral("URLDescargaSoporteRemoto"),
                    QStringLiteral("https://soporte.example/cliente"));
    ini.WriteString(QStringLiteral("Configuración"), QStringLiteral("ClienteSoporteRemoto"), QStringLiteral("Cliente.run"));
    nucleo->AccesoSoporteRemotoClick(nullptr);
    ASSERT_EQ(aperturas.size(), 2);
    EXPECT_EQ(aperturas[1], QUrl(QStringLiteral("https://soporte.example/cliente")));

    // The installed client is opened.
    QFile cliente(dir.filePath(QStringLiteral("Cliente.run")));
    ASSERT_TRUE(cliente.open(QIODevice::WriteOnly));
    cliente.close();
    nucleo->AccesoSoporteRemotoClick(nullptr);
    ASSERT_EQ(aperturas.size(), 3);
    EXPECT_EQ(aperturas[2], QUrl::fromLocalFile(dir.filePath(QStringLiteral("Cliente.run"))));
}

TEST_F(UtilidadesEntorno, HtmlATexto)
{
    const struct { const char *html, *texto; } casos[] = {
        {"<p>Uno</p><p>Dos</p>", "UnoDos"},
        {"Uno<br>Dos", "Uno\r\nDos"},
        {"Uno<BR />Dos< br/>Tres", "Uno\r\nDos\r\nTres"},
        {"a<hr>b", "a\r\nb"},
        {"<div class=\"x\"><h1>T</h1><ul><li>1</li><li>2</li></ul></div>", "T12"},
        {"a<script type=\"text/javascript\">var x = '<b>';</script>b<STYLE>p { color: red }</STYLE>c", "abc"},
        {"<span style=\"x\">a</span> <b>b</b>", "a b"},
        {"&lt;b&gt; &amp; &aacute;&#241;&#xF1; &nbsp;x", "<b> & áññ x"},
        {"&amp;lt; &euro; &desconocida; &#0;", "&lt; € &desconocida; &#0;"},
        {"a<br><br><br><br>b", "a\r\n\r\nb"},
        {"a<br> \t <br>b", "a\r\n\r\nb"},
        {"a \t  b", "a b"},
        {"  <p> x </p>\r\n ", "x"},
        {"", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(nucleo->HtmlToText(QString::fromUtf8(c.html)), QString::fromUtf8(c.texto)) << c.html;
}

TEST_F(UtilidadesEntorno, ImagenEnBase64)
{
    auto escribir = [this](const char *nombre, const QByteArray &datos) {
        const QString ruta = dir.filePath(QString::fromLatin1(nombre));
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(datos);
        return ruta;
    };
    QByteArray datos;
    for (int i = 0; i < 200; ++i)
        datos += char(i * 7);
    const QString texto = nucleo->ImagenAStringBase64(escribir("imagen.png", datos));
    const QStringList lineas = texto.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lineas.size(), 4); // 268 characters: 76 + 76 + 76 + 40
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(lineas[i].size(), 76);
    EXPECT_EQ(lineas[3].size(), 40);
    EXPECT_EQ(QByteArray::fromBase64(lineas.join(QString()).toLatin1()), datos);

    // Exactly one line: no line break at the end; an empty file gives the empty text.
    EXPECT_EQ(nucleo->ImagenAStringBase64(escribir("57.bin", QByteArray(57, 'x'))).size(), 76);
    EXPECT_EQ(nucleo->ImagenAStringBase64(escribir("vacio.bin", QByteArray())), QString());

    const QString falta = dir.filePath(QStringLiteral("no_existe.png"));
    try {
        nucleo->ImagenAStringBase64(falta);
        FAIL() << "a missing file was encoded";
    } catch (const EFileNotFoundException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("No se encuentra el archivo: ") + falta);
    }
    EXPECT_THROW(nucleo->ImagenAStringBase64(dir.path()), EFileNotFoundException); // a folder
}

// "Preguntar a la IA" from a grid of the running program: the program started as its entry point
// starts it (the AI chat registered, then the kernel, the forms and the first company) on an
// empty data folder whose INI file lets its users ask the assistant about queries, the
// company's AI settings naming a service the test plays on 127.0.0.1. The grid of the currencies
// master hands the rows it shows to the chat form, which opens modally on them and sends them
// to the service; nobody is asked anything, and the rows' file is gone afterwards.
#include "tests/genew/dialogos/GeneciagPrueba.h"
#include "tests/supplier_offers/ArranqueProgramaPrueba.h"

#include "tests/platform/comlib/LectorXlsx.h"
#include "tests/support/ServidorHttpPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDatabase.h"
#include "genew/dialogos/Geneciag.h"
#include "genew/ia/OpenAIClient.h"
#include "platform/db/DataSource.h"
#include "platform/rtl/IniFile.h"
#include "platform/ui/Form.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/PopupMenu.h"
#include "supplier_offers/OPROMENU.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>

#include <memory>

namespace {

class PreguntaIARejilla : public ProgramaEnMarcha
{
protected:
    void SetUp() override
    {
        ProgramaEnMarcha::SetUp();
        if (HasFatalFailure()) return;
        // What the entry point registers before it starts the program.
        RegistrarConsultaIA();
        ASSERT_TRUE(cache.isValid());
        TOpenAIClient::EstablecerCarpetaCache(cache.path());
        TIniFile(datos + QStringLiteral("/KRMVEX.INI"))
            .WriteString(QStringLiteral("Configuración"), QStringLiteral("NivelAccesoIA"), QStringLiteral("Consultas"));
        // The service takes the files; anything else it does not know.
        servidor = std::make_unique<ServidorHttpPrueba>([](const PeticionHttpRecibida &p) {
            RespuestaHttpPrueba r;
            r.tipo = "application/json";
            r.estado = p.ruta.startsWith("/v1/files") ? 200 : 404;
            r.cuerpo = r.estado == 200 ? QByteArray("{\"id\":\"file-1\"}") : QByteArray("{}");
            return r;
        });
        // A platform dialog (the grid's own warnings) is answered and kept.
        vigia.alMostrar = [this](QDialog *d) {
            auto *caja = qobject_cast<QMessageBox *>(d);
            dialogos << (caja ? caja->text() : d->windowTitle());
            d->reject();
        };
        QCoreApplication::instance()->installEventFilter(&vigia);
    }

    void TearDown() override
    {
        TForm::AlMostrarModal() = nullptr;
        ProgramaEnMarcha::TearDown();
        QCoreApplication::instance()->removeEventFilter(&vigia);
        CreacionConsultaIA() = nullptr;
        servidor.reset();
        TOpenAIClient::EstablecerCarpetaCache(QString());
    }

    QTemporaryDir cache;
    std::unique_ptr<ServidorHttpPrueba> servidor;
    TVigiaDialogos vigia;
    QStringList dialogos;
};

} // namespace

TEST_F(PreguntaIARejilla, LaRejillaAbreElChatConSusFilas)
{
    EXPECT_FALSE(ProcPreguntarIA) << "the grids' hook is the program's to set";
    ASSERT_TRUE(Iniciar()) << arranque.error.toStdString() << mensajes.join(u'\n').toStdString();
    ASSERT_TRUE(fOPROMENU && fOPROMENU->isVisible());
    EXPECT_TRUE(mensajes.isEmpty()) << mensajes.join(u'\n').toStdString();
    EXPECT_TRUE(ProcPreguntarIA);

    fGENEINIC->Database->Execute(QStringLiteral(
        "INSERT INTO MONEDA (Codigo, Descripcion, Abreviatura, Cambio, Redondeo, Decimales) "
        "VALUES (71, 'Corona sueca', 'SEK', 11.2545, 'SI', 2), (72, 'Franco suizo', 'CHF', 0.9375, 'NO', 2)"));
    ConfigurarIAEmpresa(servidor->Direccion(QString()));

    // The currencies master from the main window's menu, as the user opens it.
    auto *item = fOPROMENU->findChild<TMenuItem *>(QStringLiteral("MaestrodeMonedas1"));
    ASSERT_NE(item, nullptr);
    item->Click();
    Procesar();
    auto *maestro = fOPROMENU->findChild<TForm *>(QStringLiteral("fFACTMONE"));
    ASSERT_NE(maestro, nullptr);
    auto *rejilla = maestro->findChild<TKRMDBGrid *>(QStringLiteral("DBGrid1"));
    ASSERT_NE(rejilla, nullptr);
    const int filasRejilla = rejilla->DataSource()->DataSet()->RecordCount();
    ASSERT_GE(filasRejilla, 2);

    struct Vista
    {
        QString clase, titulo, params, adjunto;
        lectorxlsx::Hoja hoja;
        QByteArray bytes;
        int subidas = -1;
    };
    QList<Vista> vistas;
    TForm::AlMostrarModal() = [&](TForm &f) {
        Vista v;
        v.clase = QString::fromLatin1(f.metaObject()->className());
        v.titulo = f.Caption();
        v.params = f.property("Params").toString();
        v.adjunto = f.property("AttachedFile").toString();
        v.hoja = lectorxlsx::LeerHoja(v.adjunto);
        QFile archivo(v.adjunto);
        if (archivo.open(QIODevice::ReadOnly)) v.bytes = archivo.readAll();
        v.subidas = 0;
        for (const PeticionHttpRecibida &p : servidor->peticiones())
            if (p.metodo == "POST" && p.ruta.startsWith("/v1/files") && !v.bytes.isEmpty() && p.cuerpo.contains(v.bytes))
                ++v.subidas;
        vistas << v;
        f.Close();
    };

    // The grid's context menu, and its item "Preguntar a la IA".
    QContextMenuEvent clic(QContextMenuEvent::Mouse, QPoint(10, 10), rejilla->mapToGlobal(QPoint(10, 10)));
    QCoreApplication::sendEvent(rejilla->viewport(), &clic);
    TPopupMenu *menu = rejilla->PopupMenu();
    ASSERT_TRUE(menu && menu->Menu());
    QAction *preguntar = nullptr;
    for (QAction *a : menu->Menu()->actions())
        if (a->text() == QLatin1String("Preguntar a la IA")) preguntar = a;
    ASSERT_NE(preguntar, nullptr);
    menu->Menu()->hide();
    preguntar->trigger();
    Procesar();

    ASSERT_EQ(vistas.size(), 1) << dialogos.join(u'\n').toStdString() << mensajes.join(u'\n').toStdString();
    const Vista &v = vistas.first();
    EXPECT_EQ(v.clase, QStringLiteral("TfGENECIAG"));
    EXPECT_EQ(v.titulo, QStringLiteral("Preguntar a la IA acerca de esta consulta"));
    EXPECT_EQ(v.params, QStringLiteral("Origen:TKRMDBGrid"));
    EXPECT_EQ(QFileInfo(v.adjunto).fileName(), QStringLiteral("DBGrid1_IA.xlsx"));
    // The grid's rows under its column titles.
    EXPECT_EQ(v.hoja.Filas(), 1 + filasRejilla);
    EXPECT_EQ(v.hoja.Texto(1, 2), QStringLiteral("Descripción"));
    QStringList descripciones;
    for (int r = 2; r <= v.hoja.Filas(); ++r) descripciones << v.hoja.Texto(r, 2);
    EXPECT_TRUE(descripciones.contains(QStringLiteral("Corona sueca"))) << descripciones.join(u',').toStdString();
    EXPECT_TRUE(descripciones.contains(QStringLiteral("Franco suizo"))) << descripciones.join(u',').toStdString();
    // The form sent them to the service as it opened.
    EXPECT_EQ(v.subidas, 1);
    EXPECT_FALSE(QFileInfo::exists(v.adjunto));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(mensajes.isEmpty()) << mensajes.join(u'\n').toStdString();
}

#include "genew/rutinas/GenerutiRolesBoton.h"

#include <QLatin1String>

namespace {

using D = TDibujoRol;

// One row per role. Qualified rows sit beside their verb's row; the longest matching prefix
// is taken, so the order of the rows does not matter.
const TRolBoton kRoles[] = {
    // Saving, accepting, cancelling.
    {"Grabar", {"document-save"}, D::Inicial},
    {"Guardar_Como", {"document-save-as", "document-save"}, D::Inicial},
    {"Guardar", {"document-save"}, D::Inicial},
    {"Conforme", {"dialog-ok", "dialog-ok-apply", "checkmark"}, D::Aceptar},
    {"Aceptar", {"dialog-ok", "dialog-ok-apply", "checkmark"}, D::Aceptar},
    {"Aplicar", {"dialog-ok-apply", "dialog-ok", "checkmark"}, D::Aceptar},
    {"Seleccionar", {"edit-select", "checkmark", "dialog-ok"}, D::Aceptar},
    {"Validar", {"checkmark", "dialog-ok-apply", "dialog-ok"}, D::Aceptar},
    {"Confirmar", {"dialog-ok-apply", "checkmark", "dialog-ok"}, D::Aceptar},
    {"Cancelar", {"dialog-cancel", "process-stop", "window-close"}, D::Cancelar},
    {"Cerrar", {"window-close", "dialog-close", "dialog-cancel"}, D::Cancelar},
    {"Salir", {"application-exit", "window-close"}, D::Inicial},
    // Moving through records, pages and lists.
    {"Primero", {"go-first", "go-first-view", "go-top"}, D::Primero},
    {"Anterior", {"go-previous", "go-previous-view", "go-up"}, D::Anterior},
    {"Siguiente", {"go-next", "go-next-view", "go-down"}, D::Siguiente},
    {"Ultimo", {"go-last", "go-last-view", "go-bottom"}, D::Ultimo},
    {"AListaATodo", {"go-first", "go-first-view"}, D::Primero},
    {"AListaA", {"go-previous", "go-previous-view"}, D::Anterior},
    {"AListaBTodo", {"go-last", "go-last-view"}, D::Ultimo},
    {"AListaB", {"go-next", "go-next-view"}, D::Siguiente},
    {"AccederA", {"go-jump", "quickopen", "go-next"}, D::Siguiente},
    {"Acceso", {"go-jump", "quickopen", "go-next"}, D::Siguiente},
    {"Subir", {"go-up", "arrow-up"}, D::Inicial},
    {"Bajar", {"go-down", "arrow-down"}, D::Abajo},
    {"Refrescar", {"view-refresh", "reload"}, D::Refrescar},
    {"Actualizar", {"view-refresh", "reload"}, D::Refrescar},
    {"Restablecer", {"edit-undo", "document-revert"}, D::Refrescar},
    {"Deshacer", {"edit-undo", "document-revert"}, D::Anterior},
    // Adding and removing.
    {"Agregar", {"list-add", "document-new"}, D::Mas},
    {"Nuevo", {"document-new", "list-add"}, D::Mas},
    {"Asignar", {"list-add-user", "user", "list-add"}, D::Mas},
    {"Usuarios", {"user", "list-add-user"}, D::Inicial},
    {"Eliminar", {"list-remove", "edit-delete"}, D::Menos},
    {"Borrar", {"edit-delete", "list-remove"}, D::Menos},
    {"Rechazar", {"dialog-cancel", "process-stop"}, D::Cancelar},
    {"Limpiar", {"edit-clear", "edit-clear-all"}, D::Inicial},
    // Writing expressions: the operators and parentheses.
    {"Sumar", {"list-add", "insert-math-expression"}, D::Mas},
    {"Restar", {"list-remove", "insert-math-expression"}, D::Menos},
    {"Multiplicar", {"insert-math-expression", "mathmode"}, D::Inicial},
    {"Dividir", {"insert-math-expression", "mathmode"}, D::Inicial},
    {"Parentesis", {"insert-math-expression", "mathmode"}, D::Inicial},
    // Printing, listing, sending.
    {"Imprimir", {"document-print", "printer"}, D::Inicial},
    {"Previsualizar", {"document-print-preview", "document-preview", "document-print"}, D::Inicial},
    {"Listar", {"document-print-preview", "view-list-details", "document-print"}, D::Inicial},
    {"Mailing", {"mail-send", "mail-message-new"}, D::Inicial},
    {"Enviar", {"document-send", "mail-send"}, D::Inicial},
    {"Transportar", {"document-send", "mail-send"}, D::Inicial},
    {"IrA", {"go-jump", "go-next"}, D::Inicial},
    {"Dinero", {"wallet-open", "view-bank", "office-chart-line"}, D::Inicial},
    // Zoom and fitting.
    {"Zoom", {"zoom-in", "zoom-original"}, D::Inicial},
    {"ZoomTo", {"zoom-original", "zoom-in"}, D::Inicial},
    {"Grid_Zoom", {"zoom-in", "zoom-original"}, D::Inicial},
    {"Grid", {"zoom-in", "zoom-original"}, D::Inicial},
    {"Rejilla", {"view-list-details", "view-list-text"}, D::Inicial},
    {"Ajustar", {"zoom-fit-best", "zoom-in"}, D::Inicial},
    {"Ajustar_ZoomToWidth", {"zoom-fit-width", "zoom-fit-best"}, D::Inicial},
    {"Autoajuste", {"zoom-fit-width", "zoom-fit-best"}, D::Inicial},
    {"Maximizar", {"view-fullscreen", "zoom-fit-best"}, D::Inicial},
    // Exchanging data.
    {"Exportar", {"document-export", "document-save-as"}, D::Inicial},
    {"Excel", {"x-office-spreadsheet", "document-export"}, D::Inicial},
    {"PDF", {"application-pdf", "document-export"}, D::Inicial},
    {"Importar", {"document-import", "document-open"}, D::Inicial},
    {"Download", {"download", "folder-download", "go-down"}, D::Abajo},
    {"Duplicar", {"edit-copy", "document-new"}, D::Inicial},
    {"Copiar", {"edit-copy", "document-new"}, D::Inicial},
    {"Generar", {"document-new", "document-new-from-template"}, D::Inicial},
    // The marks of a calendar day and the calendars themselves.
    {"Trabajados", {"view-calendar-workweek", "view-calendar-day"}, D::Inicial},
    {"Laborables", {"view-calendar-week", "view-calendar-day"}, D::Inicial},
    {"Festivos", {"view-calendar-holiday", "view-calendar-day"}, D::Inicial},
    {"Vacaciones", {"view-calendar-holiday", "view-calendar-upcoming-days"}, D::Inicial},
    {"Puente", {"view-calendar-upcoming-days", "view-calendar-week"}, D::Inicial},
    {"Permiso", {"view-calendar-tasks", "view-calendar-day"}, D::Inicial},
    {"Calendario", {"view-calendar-month", "view-calendar"}, D::Inicial},
    {"TGSS", {"document-export", "document-save-as"}, D::Inicial},
    {"NumerosLote", {"format-list-numbered", "view-list-details", "view-list-text"}, D::Inicial},
    {"FTP", {"folder-remote", "network-server"}, D::Inicial},
    // Files and mailboxes of the EDI exchange.
    {"Abrir", {"document-open", "folder-open"}, D::Inicial},
    {"Traducir", {"document-preview", "view-preview"}, D::Inicial},
    {"Conectar", {"network-connect", "network-server"}, D::Inicial},
    {"Desconectar", {"network-disconnect", "network-server"}, D::Inicial},
    {"Visualizar", {"view-list-details", "view-list-text"}, D::Inicial},
    {"Acceder", {"go-jump", "quickopen", "go-next"}, D::Siguiente},
    // Finding and narrowing.
    {"Buscar", {"edit-find", "system-search"}, D::Inicial},
    {"Examinar", {"document-open-folder", "folder-open", "document-open"}, D::Inicial},
    {"ConmutarBusqueda", {"edit-find", "system-search"}, D::Inicial},
    {"Filtrar", {"view-filter", "edit-find"}, D::Inicial},
    {"RangoGruposAnalisis", {"view-filter", "view-group"}, D::Inicial},
    {"Totales", {"view-statistics", "office-chart-bar"}, D::Inicial},
    {"Grafico", {"office-chart-bar", "view-statistics"}, D::Inicial},
    {"Calcular", {"accessories-calculator", "view-statistics"}, D::Inicial},
    {"Ver", {"document-preview", "view-visible"}, D::Inicial},
    // Settings and help.
    {"Configurar", {"configure", "preferences-system", "document-properties"}, D::Inicial},
    {"CambiarEstado_ClaveAcceso", {"dialog-password", "document-encrypt", "lock"}, D::Inicial},
    {"Font", {"font", "preferences-desktop-font", "format-text-bold"}, D::Inicial},
    {"Database", {"server-database", "network-server-database"}, D::Inicial},
    {"Ayuda", {"help-contents", "help-about"}, D::Inicial},
    {"Informacion", {"help-about", "dialog-information"}, D::Inicial},
    {"IA", {"help-hint", "tools-wizard"}, D::Inicial},
    // Documents, web, programs.
    {"DocumentacionElectronica", {"folder-documents", "document-open-folder", "mail-attachment"}, D::Inicial},
    {"Word", {"x-office-document", "document-edit"}, D::Inicial},
    {"DeCA", {"document-properties", "x-office-document"}, D::Inicial},
    {"Editar", {"document-edit", "edit-rename"}, D::Inicial},
    {"Etiqueta", {"tag", "draw-text"}, D::Inicial},
    {"Web", {"globe", "internet-web-browser", "applications-internet"}, D::Inicial},
    {"Ejecutar", {"system-run", "media-playback-start"}, D::Siguiente},
    {"Procesar", {"system-run", "media-playback-start"}, D::Siguiente},
    // Ticking and clearing a group of options.
    {"Activar", {"checkbox", "dialog-ok-apply", "checkmark"}, D::Aceptar},
    {"Desactivar", {"edit-clear", "dialog-cancel"}, D::Cancelar},
    {"Record", {"media-record", "audio-input-microphone"}, D::Inicial},
    // The lateral menu and the control panel.
    {"Expandir", {"expand-all", "view-list-tree"}, D::Mas},
    {"Compactar", {"collapse-all", "view-list-tree"}, D::Menos},
    {"ConmutarMenu", {"view-list-tree", "application-menu"}, D::Inicial},
    {"Menu", {"application-menu", "open-menu"}, D::Inicial},
    {"Micro", {"audio-input-microphone", "mic-on"}, D::Inicial},
    {"ContextMenuPanelControl", {"application-menu", "overflow-menu"}, D::Abajo},
};

} // namespace

QString ParteRolBoton(const QString &NombreBoton)
{
    QString parte = NombreBoton;
    for (const char *inicio : {"pbx_", "pb_", "pb"}) {
        if (parte.startsWith(QLatin1String(inicio))) {
            parte.remove(0, int(qstrlen(inicio)));
            break;
        }
    }
    parte.removeIf([](QChar c) { return c.isDigit(); });
    return parte;
}

const TRolBoton *RolBoton(const QString &NombreBoton)
{
    const QString parte = ParteRolBoton(NombreBoton);
    const TRolBoton *mejor = nullptr;
    qsizetype largo = 0;
    for (const TRolBoton &rol : kRoles) {
        const QLatin1String prefijo(rol.Prefijo);
        if (prefijo.size() > largo && parte.startsWith(prefijo)) {
            mejor = &rol;
            largo = prefijo.size();
        }
    }
    return mejor;
}

std::span<const TRolBoton> RolesBoton()
{
    return kRoles;
}

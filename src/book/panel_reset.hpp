#pragma once
// The reset panel (module _panelReset): asks before deleting all progress. Y or "Delete"
// deletes (borraTodo), A or "Cancel" closes; O does nothing here.
#include "book/panel_libro.hpp"

namespace bolimo {

class PanelReset : public PanelLibro {
  public:
    static PanelReset* create() { return Panel::abre<PanelReset>(); }
    PanelReset(); // use create()

    engine::Text* btnBorrar = nullptr;
    engine::Text* btnCancelar = nullptr;

  private:
    void construyePanel() override;
    void mando() override;
    void alQuitar() override;
    void borra();
};

} // namespace bolimo

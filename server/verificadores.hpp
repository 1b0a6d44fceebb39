#pragma once
// The verifier processes: each is this program started with --verifier, a whole game that
// plays one replay after another (the game keeps its state in globals, so one game lives
// in a process at a time). A submission borrows an idle one, sends the replay and reads
// back what the game made of it. A verifier that dies or hangs is replaced.
#include <condition_variable>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <vector>

namespace bolimo::scores {

struct Resultado {
    bool ok = false;        // the verifier answered
    bool jugable = false;   // the game could play it (version, level and record match)
    bool terminada = false; // the run reached its finish
    long puntos = 0, frames = 0;
    long muertes = 0, trofeo = 0; // deaths in the run, the relic picked up (0 none)
    std::string error;
    std::string replay; // the run as the verifier stores it: its inputs with the track it made
};

// What the service asks of a verifier: play the replay again and say what the game made of it.
class Verificador {
  public:
    virtual ~Verificador() = default;
    virtual Resultado verifica(const std::string& replay) = 0;
};

class Verificadores : public Verificador {
  public:
    // `programa`: this program; `args`: what each verifier is started with after --verifier.
    Verificadores(std::string programa, std::vector<std::string> args, int cuantos);
    ~Verificadores();
    Verificadores(const Verificadores&) = delete;
    Verificadores& operator=(const Verificadores&) = delete;

    Resultado verifica(const std::string& replay) override;

  private:
    struct Proceso {
        pid_t pid = -1;
        int aHijo = -1, deHijo = -1;
    };
    Proceso arranca();
    void termina(Proceso& p);

    std::string programa_;
    std::vector<std::string> args_;
    std::mutex m_;
    std::condition_variable cv_;
    std::vector<Proceso> libres_;
};

// The verifier's side: reads requests on fd 0 and answers on `salida` until the pipe closes.
int bucleVerificador(int salida);

} // namespace bolimo::scores

#pragma once
// What the serviceability checks of the 1984 code keep between calls: the
// bar's results for the total and the long-term service loads (besides the
// design-load results that the model tables hold), the stiffness zones of
// the deflection check and the hook that shows the wait cursor.
#include <functional>
#include <memory>
#include <vector>

namespace concdesold {

struct DesignContext;

// The three result sets the host supplies for the bar.
enum class ResultSet84 { Design, Total, LongTerm };

// One stiffness zone between two zeros of the moment line. kN, kNm, m,
// MN·m² (stiffness), cm² and cm⁴ as noted.
class TSztywnosc {
 public:
  double xs = 0;  // m
  double xe = 0;  // m
  double B = 0;   // stiffness used
  double B0 = 0;  // uncracked
  double Bi = 0;  // between B0 and Bc
  double Bc = 0;  // cracked
  double Mz = 0;  // governing moment, rounded to the display digits
  double Nz = 0;
  double Mt = 0;  // total-load set at the governing point (long-term only)
  double Nt = 0;
  double Ired = 0;  // cm⁴
  double mu = 0;
  double beta = 0;
  double h = 0, h0 = 0;  // m
  double a = 0, ac = 0;  // m
  double As = 0, Asc = 0;  // cm²
  double psiS = 0;
  double phiLs = 0;
};
using TSztywnoscList = std::vector<std::unique_ptr<TSztywnosc>>;

struct ServiceState84 {
  ServiceState84();
  ~ServiceState84();
  ServiceState84(const ServiceState84&) = delete;
  ServiceState84& operator=(const ServiceState84&) = delete;

  // The bar and node tables of a service-load set; null until the host
  // (or a test) stores one.
  struct Tables;
  std::unique_ptr<Tables> Total;
  std::unique_ptr<Tables> LongTerm;
  // List 1: total loads, short-term stiffness; list 2: long-term loads,
  // short-term stiffness; list 3: long-term loads, long-term stiffness.
  TSztywnoscList Stiffness1, Stiffness2, Stiffness3;
  // The last stiffness computation left a zone without a stiffness (no
  // tension bars there, or no solution): its deflection is not a check.
  bool StiffnessIncomplete = false;
  // Shows (true) and takes back (false) the wait cursor; the window side
  // puts it, tests record it.
  std::function<void(bool)> WaitCursor;
};

}  // namespace concdesold

package hosttest;

import com.qz.api.CNGameBase;
import java.util.ArrayList;
import java.util.List;

/** The launchers' checks: each prints one line; the run's exit status sums them up. */
final class Checks {
    private static final List<String> failures = new ArrayList<>();

    private Checks() {}

    static void check(boolean ok, String what) {
        System.out.println((ok ? "ok    " : "FAIL  ") + what);
        if (!ok) failures.add(what);
    }

    /** How many times the client made exactly this call into the host. */
    static long count(String call) {
        return CNGameBase.calls().stream().filter(c -> c.equals(call)).count();
    }

    /** Prints the summary and ends the virtual machine, 0 when every check held. */
    static void finish() {
        System.out.println(failures.isEmpty() ? "all checks passed" : failures.size() + " checks failed");
        System.exit(failures.isEmpty() ? 0 : 1);
    }
}

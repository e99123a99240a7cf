package hosttest;

import static hosttest.Checks.check;
import static hosttest.Checks.count;

import com.qz.api.CNGameBase;
import com.qz.api.utils;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.TimeUnit;
import org.kestov.engine.EngineRenderer;

/**
 * The Java host of the client's library on a real virtual machine: loads the
 * library, starts it as the renderer does, steps frames, calls the host's four
 * callbacks, and checks the calls the client made into the host, among them one of
 * every host method (a wrong name or signature in the client fails silently by
 * design, so this is the test that finds one).
 *
 * Usage: ShellLauncher LIBRARY WORK_FOLDER. Exits 0 when every check holds.
 */
public final class ShellLauncher {
    private static void frames(int n) {
        for (int i = 0; i < n; ++i) EngineRenderer.nativeRender();
    }

    public static void main(String[] args) throws Exception {
        WorkFolder work = new WorkFolder(args[1]);

        UpdateService updates = new UpdateService();
        updates.writeAgentXml(work.resources);

        System.load(Path.of(args[0]).toAbsolutePath().toString());
        CNGameBase host = (CNGameBase) CNGameBase.getInstance();
        EngineRenderer.nativeSetPaths(work.resources.toString(), work.writable.toString());
        HostProbe.listenToTheAgent();

        // Start-up: the surface exists, then is recreated (no second application).
        EngineRenderer.nativeInit(1280, 720);
        EngineRenderer.nativeInit(1280, 720);
        frames(1);
        check(HostProbe.runningScene().equals("loading"), "the loading scene runs after the launch");
        check(updates.asked.await(20, TimeUnit.SECONDS), "the update service was asked");
        check(updates.queries().equals(List.of("a=4001&c=10&p=2&v=7")),
              "one update request with the build's settings: " + updates.queries());

        // 3.3 s (99 frames at 1/30 s) after the scene went on the stage at the end of
        // the first frame, the platform sign-in starts.
        frames(98);
        check(count("doLogin") == 0, "no sign-in before 3.3 s");
        frames(1);
        check(count("doLogin") == 1, "the sign-in starts at 3.3 s");
        frames(30);
        check(HostProbe.runningScene().equals("loading"), "the loading scene waits for the sign-in");

        host.OnJavaLoginSuccess();
        check(count("getUserName") == 2 && count("getLHRegionId") == 2,
              "the signed-in user was read from the host (again for the waiting scene)");
        check(HostProbe.agentUser().equals(
                  "张三|pqvzd-abc|2|http://img.example.com/1.png|lh-0001|11|12|13|signed in"),
              "the agent holds the host's user: " + HostProbe.agentUser());
        frames(1);

        // One call of every host method through the client.
        String bridge = HostProbe.callEveryHostMethod();
        check(bridge.isEmpty(), "every bridge call answered as it should: " + bridge);
        check(count("doPay(3,600,0,4001,10,0,7)") == 1, "GoPay(3, 1, 600) pays with its seven integers");
        check(count("Share(/sdcard/Share.jpg,一起来玩😀)") == 1, "sharing text survives the crossing");
        check(count("Share(/sdcard/bad.jpg,\uFFFD\uFFFD cut \uFFFD\uFFFD)") == 1,
              "bytes that are not UTF-8 cross as replacement characters");
        check(count("RequestHead(42)") == 1, "the head id crosses as a number");
        check(count("goUpdate(https://dl.example.com/game.apk)") == 1, "the update address reaches the host");
        check(count("OpenURL(http://www.example.com/help)") == 1, "a web page reaches the host");
        check(count("StartRecorder(/data/clips/7_1.amr)") == 1, "the recorder gets the clip path");
        check(count("changedActivityOrientation(0)") == 1 && count("changedActivityOrientation(1)") == 1,
              "the orientation is turned both ways");
        check(count("startLobby") == 2, "startLobby, also through the general void form");

        // The other three callbacks, and the activity's pause and resume.
        host.OnJavaShareSucc();
        frames(31);  // the sharing task's step goes out a second later (no server here)
        host.OnJavaUserHeadSucc(42, "/data/head/42.png");
        EngineRenderer.nativeOnPause();
        check(!HostProbe.isAnimating(), "no frames in the background");
        EngineRenderer.nativeOnResume();
        check(HostProbe.isAnimating(), "frames again in the foreground");
        check(HostProbe.agentEvents().equals("200020001(42,/data/head/42.png) 200020002 200020003 "),
              "head image, background and foreground reach the screens: " + HostProbe.agentEvents());
        host.OnJavaExit();
        frames(1);
        check(HostProbe.runningScene().equals("none"), "the exit ends the director");
        host.OnJavaLoginSuccess();  // a late sign-in after the end reaches nobody
        updates.stop();

        // Every host method was found: each one the host offers has been called.
        List<String> never = new ArrayList<>();
        for (Class<?> c : new Class<?>[] {CNGameBase.class, utils.class}) {
            for (Method m : c.getDeclaredMethods()) {
                int mod = m.getModifiers();
                if (!Modifier.isPublic(mod) || Modifier.isNative(mod)) continue;
                if (c == CNGameBase.class && Modifier.isStatic(mod)) continue;  // getInstance, calls
                final String name = m.getName();
                if (CNGameBase.calls().stream().noneMatch(call -> call.equals(name) || call.startsWith(name + "("))) {
                    never.add(name);
                }
            }
        }
        check(never.isEmpty(), "every host method was found and called: never " + never);

        Checks.finish();
    }
}

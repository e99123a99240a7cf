package hosttest;

import static hosttest.Checks.check;
import static hosttest.Checks.count;

import com.qz.api.CNGameBase;
import java.io.BufferedReader;
import java.io.IOException;
import java.io.InputStreamReader;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.TimeUnit;
import java.util.function.BooleanSupplier;
import org.kestov.engine.EngineRenderer;

/**
 * The Android application's own library, libgameclient.so, on a real virtual
 * machine, driven only through its JNI entry points as the application drives it:
 * the renderer's paths and initialisation, a frame on every tick of the view, the
 * platform's sign-in answered when the client asks for it, pause and resume, the
 * exit. Its game server is the loopback lobby in a process of its own
 * (jvm_lobby_server), whose report of what the client sent shows the lobby logged in.
 *
 * Usage: LobbyLauncher LIBRARY SERVER_PROGRAM WORK_FOLDER. Exits 0 when every check holds.
 */
public final class LobbyLauncher {
    private static final long FRAME_MILLIS = 1000 / 30;  // the view's frame interval
    private static final List<String> serverLines = new ArrayList<>();

    /** The lobby server as a child process; its report lines land in serverLines. */
    private static Process startServer(String program) throws IOException {
        ProcessBuilder builder = new ProcessBuilder(program);
        // The server is a program of its own: the sanitizer runtime preloaded into
        // this virtual machine, and its options, are not its own.
        builder.environment().remove("LD_PRELOAD");
        builder.environment().remove("ASAN_OPTIONS");
        builder.redirectError(ProcessBuilder.Redirect.INHERIT);
        Process server = builder.start();
        Thread reader = new Thread(() -> {
            try (BufferedReader in = new BufferedReader(
                     new InputStreamReader(server.getInputStream(), StandardCharsets.UTF_8))) {
                for (String line; (line = in.readLine()) != null;) {
                    synchronized (serverLines) {
                        serverLines.add(line);
                        serverLines.notifyAll();
                    }
                }
            } catch (IOException e) {
                // the server ended: its lines are complete
            }
        }, "lobby-server-report");
        reader.setDaemon(true);
        reader.start();
        return server;
    }

    private static boolean serverSaid(String prefix) {
        synchronized (serverLines) {
            return serverLines.stream().anyMatch(l -> l.startsWith(prefix));
        }
    }

    private static String serverLine(String prefix) {
        synchronized (serverLines) {
            return serverLines.stream().filter(l -> l.startsWith(prefix)).findFirst().orElse("");
        }
    }

    /**
     * Ticks frames at the view's pace until done holds or the limit passes; true
     * when done held. Between frames it waits on the server's report, so that a
     * line the check waits for ends the wait at once.
     */
    private static boolean framesUntil(BooleanSupplier done, long limitMillis) throws InterruptedException {
        final long end = System.nanoTime() + TimeUnit.MILLISECONDS.toNanos(limitMillis);
        while (!done.getAsBoolean()) {
            if (System.nanoTime() > end) return false;
            EngineRenderer.nativeRender();
            synchronized (serverLines) {
                serverLines.wait(FRAME_MILLIS);
            }
        }
        return true;
    }

    public static void main(String[] args) throws Exception {
        WorkFolder work = new WorkFolder(args[2]);

        Process server = startServer(args[1]);
        final long end = System.nanoTime() + TimeUnit.SECONDS.toNanos(20);
        synchronized (serverLines) {
            while (!serverSaid("listening ") && server.isAlive() && System.nanoTime() < end) serverLines.wait(100);
        }
        String listening = serverLine("listening ");
        check(!listening.isEmpty(), "the lobby server listens: " + listening);
        String[] address = listening.substring("listening ".length()).split(":");
        // The stored configuration names the server, as a build's own does.
        Files.writeString(work.writable.resolve("config.xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config version=\"1\"><servers><item ip=\""
            + address[0] + "\" port=\"" + address[1] + "\"/></servers></config>\n",
            StandardCharsets.UTF_8);
        UpdateService updates = new UpdateService();
        updates.writeAgentXml(work.resources);

        System.load(Path.of(args[0]).toAbsolutePath().toString());
        CNGameBase host = (CNGameBase) CNGameBase.getInstance();
        EngineRenderer.nativeSetPaths(work.resources.toString(), work.writable.toString());
        // The surface is created, then recreated: one application.
        EngineRenderer.nativeInit(1280, 720);
        EngineRenderer.nativeInit(1280, 720);

        // The loading scene asks the platform to sign in; the platform answers.
        check(framesUntil(() -> count("doLogin") == 1, 20_000), "the loading scene asks the platform to sign in");
        check(count("startLobby") == 0, "no lobby before the sign-in");
        host.OnJavaLoginSuccess();
        check(count("getUserKey") == 2, "the signed-in user was read from the host (again for the waiting scene)");

        // The lobby comes up on the next frame, connects and logs in with that user.
        check(framesUntil(() -> count("startLobby") == 1, 5_000), "the lobby is on the stage");
        check(framesUntil(() -> serverSaid("login "), 20_000), "the lobby connects and asks to log in");
        check(serverLine("login ").equals("login pqvzd-abc"),
              "the login carries the platform's user: " + serverLine("login "));
        // Logged in, the client reports the platform's name and head, which the
        // server's sample player lacks.
        check(framesUntil(() -> serverSaid("profile "), 20_000), "the lobby logged in");
        check(serverLine("profile ").equals("profile 张三 http://img.example.com/1.png 2"),
              "the platform's name and head reach the server: " + serverLine("profile "));
        check(updates.asked.await(20, TimeUnit.SECONDS)
                  && updates.queries().equals(List.of("a=4001&c=10&p=2&v=7")),
              "one update request with the build's settings: " + updates.queries());

        // The activity goes to the background and back; a few frames of the lobby.
        EngineRenderer.nativeOnPause();
        EngineRenderer.nativeOnResume();
        framesUntil(() -> false, 1_000);
        check(count("doLogin") == 1 && count("startLobby") == 1, "no second sign-in and no second lobby");

        host.OnJavaExit();
        EngineRenderer.nativeRender();
        updates.stop();
        server.getOutputStream().close();  // the server ends with its input
        check(server.waitFor(20, TimeUnit.SECONDS) && server.exitValue() == 0, "the lobby server ended cleanly");
        Checks.finish();
    }
}

package hosttest;

import com.sun.net.httpserver.HttpServer;
import java.io.IOException;
import java.io.OutputStream;
import java.net.InetAddress;
import java.net.InetSocketAddress;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CountDownLatch;

/**
 * The update service on the loopback interface, answering with no new version,
 * and the application's "Agent.xml" that points the client at it.
 */
final class UpdateService {
    final CountDownLatch asked = new CountDownLatch(1);
    private final List<String> queries = new ArrayList<>();
    private final HttpServer server;

    UpdateService() throws IOException {
        server = HttpServer.create(new InetSocketAddress(InetAddress.getLoopbackAddress(), 0), 0);
        server.createContext("/res/cv", exchange -> {
            synchronized (queries) {
                queries.add(exchange.getRequestURI().getRawQuery());
            }
            byte[] body = "<update ver=\"7\"/>".getBytes(StandardCharsets.UTF_8);
            exchange.sendResponseHeaders(200, body.length);
            try (OutputStream out = exchange.getResponseBody()) {
                out.write(body);
            }
            asked.countDown();
        });
        server.start();
    }

    List<String> queries() {
        synchronized (queries) {
            return new ArrayList<>(queries);
        }
    }

    /** The build's settings: platform sign-in, build 7, application 4001, partner 2. */
    void writeAgentXml(Path resources) throws IOException {
        Files.writeString(resources.resolve("Agent.xml"),
            "<agent><Login Anonymous=\"false\" platformLogin=\"true\"/>"
            + "<versions buildVersion=\"7\" version=\"1.0.7\"/><AppId>4001</AppId><PartnerId>2</PartnerId>"
            + "<UpdateAddr>127.0.0.1:" + server.getAddress().getPort() + "</UpdateAddr></agent>",
            StandardCharsets.UTF_8);
    }

    void stop() { server.stop(0); }
}

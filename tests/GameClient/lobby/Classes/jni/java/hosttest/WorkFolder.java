package hosttest;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;

/** A run's folders, as the application has them: its resources and its writable folder. */
final class WorkFolder {
    final Path resources;
    final Path writable;

    WorkFolder(String folder) throws IOException {
        Path work = Path.of(folder);
        resources = work.resolve("res");
        writable = work.resolve("data");
        Files.createDirectories(resources);
        Files.createDirectories(writable);
    }
}
